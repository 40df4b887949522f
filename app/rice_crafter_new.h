#pragma once
#include <array>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/ads_access.h"
#include "app/loading_mc.h"
#include "kit/design_canvas.h"
#include "runtime/runtime.h"
#include "shared/module_api.h"

namespace game {

// The host: the app's outermost display object. It fits the design canvas (kit/design_canvas.h) to
// the screen, loads the scene modules by name, parks the ones not in use and shows them
// again, and carries a turn between the restaurant and the levels. Each module root is
// clipped to its canvas, for drawing and for presses alike: the bands beside or above and
// below the canvas are the host's own dark frame (kBandColour) and take no press of any
// module.
class RiceCrafterNew : public rt::Container, public HostApi {
public:
    static constexpr double kParkX = 20000;
    static constexpr double kParkEatDelayMs = 1000;
    static constexpr const char* kEatModule = "eat";
    // The bands outside the canvas on screens that are not 9:16: a dark neutral that frames
    // the scene.
    static constexpr uint32_t kBandColour = 0x24211F;

    // Start-up. `ads` reaches the ads policy; empty: the provider installed for the game.
    explicit RiceCrafterNew(AdsPolicyProvider ads = {});
    ~RiceCrafterNew() override;
    const char* className() const override { return "RiceCrafterNew"; }

    // Makes the host, puts it on the stage and starts loading the cover.
    static std::shared_ptr<RiceCrafterNew> launch(rt::Runtime& rt, AdsPolicyProvider ads = {});
    // The host is on the stage: load the cover (once).
    void onAddedToStage();
    // Before the first frame: builds the modules requested so far (the cover) and draws
    // each once offscreen where it will stand, so that the first frames do not pay for the
    // cover's making, its fonts and its first drawing. They are handed over as before.
    // Copies of the restaurant and the levels are drawn too and the texts of their later
    // pages laid out, then dropped.
    void prepareAhead();

    // HostApi: called by the module roots.
    void beginCook(unsigned roleId, unsigned shousiType) override;
    void receiveSushiData(IntList jiangArr, IntList piArr, unsigned leavesType) override;
    void receiveSushiDataFrom(const void* levelRoot, IntList jiangArr, IntList piArr, unsigned leavesType) override;
    void sushiComplete(unsigned nextTypes) override;

    // The level module name of a sushi type: 1 gives "01", 11 gives "11".
    static std::string levelModuleName(unsigned shousiType);

    // State, for the driver and tests.
    int screenWidth() const { return screenWidth_; }
    int screenHight() const { return screenHight_; }
    double scaleRate() const { return scaleRate_; }
    double canvasX() const { return canvasX_; }
    double canvasY() const { return canvasY_; }
    bool ispad() const { return ispad_; }
    unsigned shousiType() const { return shousiType_; }
    unsigned roleId() const { return roleId_; }
    const std::string& levelName() const { return levelName_; }
    const std::vector<std::string>& loadedLevelNames() const { return loadedLevelNames_; }
    rt::Node* mainRoot() const { return mainRoot_.get(); }
    rt::Node* eatRoot() const { return eatRoot_.get(); }
    rt::Node* levelRoot(unsigned type) const { return type >= 1 && type <= 11 ? levelRoots_[type].get() : nullptr; }
    rt::Node* currentGame() const { return currentGame_.get(); }
    const std::shared_ptr<LoadingMc>& loading() const { return loading_; }
    rt::Container* banner() const { return banner_.get(); }
    rt::Node* closeBtn() const { return closeBtn_.get(); }
    static bool isParked(const rt::Node& n) { return !n.visible && n.x == kParkX; }

private:
    // Each group below is one file of the host: rice_crafter_new_ads.cpp, _screen.cpp,
    // _modules.cpp, _hand_over.cpp and _dialogs.cpp (the start-up above is
    // rice_crafter_new.cpp).
    // Ads and consent.
    void initAd();
    void initAdIfAnswered();
    void onSplashComplete() {}
    AdsPolicy* ads();
    template <class F>
    bool callAds(const char* what, F&& f);
    void agreeHandler(rt::Event&);
    void disagreeHandler(rt::Event&);
    void showAd(rt::Event&);
    void markFirstOpen();

    // Screen fitting: the canvas on the screen, the bands, a module root placed on it.
    void fitToScreen();
    void drawBands();
    void placeFirst(rt::Node& root) const;

    // Module loading and parking.
    void loadMain();
    void mainLoaded(rt::NodePtr root);
    void loadEat();
    void eatLoaded(rt::NodePtr root);
    void loadGame();
    void loadLevel(const std::string& moduleName);
    void levelLoaded(const std::string& moduleName, rt::NodePtr root);
    void levelLoadFailed(const std::string& moduleName, const std::string& why);
    void park(rt::Node& root) const;
    void showAgain(rt::Node& root) const;
    void showEat();
    void showLevel(unsigned type, bool again);
    void armLevel(rt::Node& level);
    void disarmLevel(rt::Node& level);
    void parkEat(uint64_t shownSerial);
    void unloadGame();
    bool isLevel(const rt::Node* n) const;
    RestaurantApi* restaurant() const;
    static LevelApi* levelApi(rt::Node* n);

    // Hand-over.
    void startGame(rt::Event&);
    void startTurn();
    void handOver(bool fromStart, unsigned role, unsigned type, IntList jiang, IntList pi, unsigned leaves,
                  bool skipAd);
    void acceptSushiData(const rt::Node* sender, IntList jiangArr, IntList piArr, unsigned leavesType);

    // Dialogs: the give-up dialog and the game-list view.
    void prepareGameList();
    void exitCookHandler(rt::Event&);
    void sureExitCookHandler(const std::weak_ptr<rt::Node>& level, uint64_t handOverSerial);
    void createGamecenterWebBrowser();
    void onLocationChanging(const std::string& url);
    void showGameCenter(rt::Event&);
    void clickMoreHandler(rt::Event&);
    void ratingHandler(rt::Event&);

    AdsPolicyProvider adsProvider_;

    int screenWidth_ = 0, screenHight_ = 0;
    double scaleRate_ = 1, canvasX_ = 0, canvasY_ = 0;
    bool ispad_ = false;
    unsigned shousiType_ = 1;
    unsigned roleId_ = 0;
    std::shared_ptr<LoadingMc> loading_;

    rt::NodePtr mainRoot_, eatRoot_;
    std::array<rt::NodePtr, 12> levelRoots_{};  // by sushi type, 1 ... 11
    rt::NodePtr currentGame_;
    std::string levelName_;
    std::vector<std::string> loadedLevelNames_;
    std::set<std::string> levelsLoading_;
    bool mainRequested_ = false;
    bool eatRequested_ = false;
    bool startPending_ = false;  // "startGame" came before the restaurant
    uint64_t eatShown_ = 0;      // counts the showings of the restaurant
    uint64_t handOvers_ = 0;     // counts the hand-overs back to the restaurant
    bool giveUpOpen_ = false;

    std::shared_ptr<rt::WebView> gameCenterWebBrowser_;
    std::string gamecenterUrl_;
    std::shared_ptr<rt::Container> banner_;
    std::shared_ptr<rt::Node> closeBtn_;
};

}  // namespace game

// What a local store's flush costs the thread that calls it (the main thread, inside a frame):
// `BM_StoreFlush` sets a field of a purchase-sized record and flushes it through the file
// store, which serialises the record and queues it for its background writer (the writes
// themselves are drained outside the timing). `BM_StoreWriteFileAtomically` is the write the
// writer does for it (temporary file, fsync, rename, fsync of the folder): what the caller
// would pay if it wrote the file itself.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/file_store.h"
#include "runtime/runtime.h"

namespace {

namespace fs = std::filesystem;

struct BenchDir {
    fs::path path;
    BenchDir() {
        std::string tmpl = (fs::temp_directory_path() / "sushi-store-bench-XXXXXX").string();
        path = ::mkdtemp(tmpl.data());
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

void BM_StoreFlush(benchmark::State& state) {
    BenchDir dir;
    rt::Runtime rt;
    rt.trace().setKeeping(false);
    platform::FileStoreService stores(dir.path.string());
    auto s = stores.getLocal("maki_pals.buy_succ");
    s->set("sushiType", 7);
    s->set("buyTime", "2026-12-27T15:00:00Z");
    int64_t n = 0;
    for (auto _ : state) {
        s->set("count", ++n);
        benchmark::DoNotOptimize(s->flush());
    }
    stores.waitForWrites();  // the loop's timing has ended
}
BENCHMARK(BM_StoreFlush);

void BM_StoreWriteFileAtomically(benchmark::State& state) {
    BenchDir dir;
    const std::string path = (dir.path / "maki_pals.buy_succ.json").string();
    const std::string text = "{\"buyTime\":\"2026-12-27T15:00:00Z\",\"count\":1,\"sushiType\":7}\n";
    std::string error;
    for (auto _ : state) benchmark::DoNotOptimize(platform::writeFileAtomically(path, text, error));
}
BENCHMARK(BM_StoreWriteFileAtomically)->Unit(benchmark::kMillisecond);

}  // namespace

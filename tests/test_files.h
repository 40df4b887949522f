// Reading and writing whole files in tests.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

// Whole files pass through a std::string byte for byte, since binary mode stops newline
// translation; a file that cannot be opened reads as empty.
inline std::string readFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& p, const std::string& s) {
    std::ofstream out(p, std::ios::binary);
    out << s;
}

}  // namespace testfiles

// Small helpers shared by the fuzz targets: a scratch folder, whole-file I/O and a check that
// stops the fuzzer with a message when an invariant breaks.
#pragma once

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace mivo::fuzz {

// One scratch folder for the whole fuzzing process, removed at exit.
inline const std::string& ScratchFolder()
{
    static QTemporaryDir dir;
    static const std::string path = dir.path().toStdString() + "/";
    return path;
}

inline void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] inline void Fail(const char* what, const std::string& detail = {})
{
    std::fprintf(stderr, "invariant broken: %s %s\n", what, detail.c_str());
    std::abort();
}

#define MIVO_FUZZ_CHECK(condition, detail) \
    do { \
        if (!(condition)) \
            ::mivo::fuzz::Fail(#condition, detail); \
    } while (0)

} // namespace mivo::fuzz

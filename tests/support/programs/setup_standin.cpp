// Stands in for the setup program of an update: writes its arguments, one a line, to the file
// named in the environment variable VELMORA_SETUP_RECORD, and ends. Plain C++ without the
// toolkit, as the real setup program knows nothing of it. The record appears complete or not at
// all (written beside it, then renamed).
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    const char *record = std::getenv("VELMORA_SETUP_RECORD");
    if (!record || !*record)
        return 2;
    const std::string partial = std::string(record) + ".part";
    std::FILE *file = std::fopen(partial.c_str(), "w");
    if (!file)
        return 3;
    for (int i = 1; i < argc; ++i)
        std::fprintf(file, "%s\n", argv[i]);
    if (std::fclose(file) != 0)
        return 4;
    return std::rename(partial.c_str(), record) == 0 ? 0 : 5;
}

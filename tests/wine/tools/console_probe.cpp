// console_probe.exe: started by the run_host tests, it writes what it was
// given into probe.txt in its current directory: whether it has a console
// window ("console window" / "no console window") and its command line as
// Windows passed it. Then it waits (up to 20 s) for release.txt there, so
// the test sees it running, and ends with status 0.
#include <windows.h>

#include <cstdio>

int main() {
    FILE* out = std::fopen("probe.tmp", "w");
    if (!out) return 1;
    std::fprintf(out, "%s\n%s\n", GetConsoleWindow() ? "console window" : "no console window",
                 GetCommandLineA());
    std::fclose(out);
    MoveFileA("probe.tmp", "probe.txt");
    for (int i = 0; i < 400 && GetFileAttributesA("release.txt") == INVALID_FILE_ATTRIBUTES; ++i)
        Sleep(50);
    return 0;
}

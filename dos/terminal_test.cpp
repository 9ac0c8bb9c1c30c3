// The front end itself on a pseudo-terminal: the output rules as its cells
// record them, what reaches the terminal, keys through term_getkey, resizes
// and the way out.
#include "core/display/terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "core/display/redisplay.h"
#include "dos/dos_tty.h"
#include "dos/term_output.h"

namespace {

// The pseudo-terminal the front end runs on: opened once per process.
struct Pty {
    int master = -1;
    std::string output;  // everything the front end sent so far

    static Pty& get() {
        static Pty pty = [] {
            Pty p;
            std::setlocale(LC_ALL, "C.UTF-8");
            winsize size{};
            size.ws_row = 25;
            size.ws_col = 80;
            int slave = -1;
            if (openpty(&p.master, &slave, nullptr, nullptr, &size) == 0) {
                fcntl(p.master, F_SETFL, O_NONBLOCK);
                dos_terminal_use_files(fdopen(slave, "r"), fdopen(dup(slave), "w"));
                term_open();
            }
            return p;
        }();
        pty.collect();
        return pty;
    }
    void collect() {
        char buffer[4096];
        ssize_t n;
        while ((n = read(master, buffer, sizeof buffer)) > 0) output.append(buffer, size_t(n));
    }
    // Types the bytes and waits until the front end's side can read them:
    // the pseudo-terminal passes them on asynchronously.
    void press(const std::string& bytes) {
        collect();
        ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        pollfd input{fileno(dos_tty.in), POLLIN, 0};
        ASSERT_EQ(poll(&input, 1, 5000), 1) << "the typed bytes never arrived";
    }
    void resize(int rows, int cols) {
        winsize size{};
        size.ws_row = static_cast<unsigned short>(rows);
        size.ws_col = static_cast<unsigned short>(cols);
        ioctl(master, TIOCSWINSZ, &size);
        std::raise(SIGWINCH);  // the pty is not our controlling terminal
    }
};

enum Attr { A_NORMAL, A_REVERSE };
struct Cell {
    wchar_t glyph;
    Attr attrs;
};

Cell cell(int row, int col) {
    const ScreenCell value = screen_cell(row, col);
    return {value.glyph, value.reverse ? A_REVERSE : A_NORMAL};
}

std::string row_text(int row, int from, int count) {
    std::string text;
    for (int col = from; col < from + count; ++col) text += static_cast<char>(cell(row, col).glyph);
    return text;
}

void write_at(int row, int col, const char* text) {
    term_move(row, col);
    for (; *text != '\0'; ++text) term_putc(static_cast<unsigned char>(*text));
}

class Terminal : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_GE(Pty::get().master, 0) << "no pseudo-terminal";
        ASSERT_TRUE(dos_tty.open);
        term_forget_color();
        term_set_color(COLOR_TEXT);
        term_move(0, 0);
        term_clear_eop();
    }
};

TEST_F(Terminal, PutcFollowsTheCursorRules) {
    write_at(3, 5, "ab");
    term_putc(8);
    term_putc('X');
    EXPECT_EQ(row_text(3, 5, 2), "aX");
    EXPECT_EQ(cursor_col, 5) << "term_putc must leave the core's cursor alone";

    write_at(4, 1, "");
    term_putc(8);  // at column 1: stays
    term_putc('y');
    EXPECT_EQ(row_text(4, 0, 3), " y ");
    write_at(4, 2, "");
    term_putc(8);  // at column 2: moves to 1
    term_putc('z');
    EXPECT_EQ(row_text(4, 0, 3), " z ");

    write_at(5, 10, "pq");
    term_putc(13);
    term_putc('r');
    EXPECT_EQ(row_text(5, 0, 1), "r");
    EXPECT_EQ(row_text(5, 10, 2), "pq");

    write_at(6, 79, "ab");  // the last column wraps to the next row
    EXPECT_EQ(row_text(6, 79, 1), "a");
    EXPECT_EQ(row_text(7, 0, 1), "b");
    write_at(24, 79, "cd");  // and past the bottom nothing is drawn
    EXPECT_EQ(row_text(24, 79, 1), "c");
    EXPECT_EQ(row_text(0, 0, 1), " ");
}

TEST_F(Terminal, ColoursAndClearToEndOfLine) {
    write_at(2, 60, "xxxxxxxxxxxxxxxxxxxx");
    term_set_color(COLOR_MODELINE);
    term_move(2, 70);
    term_clear_eol();
    EXPECT_EQ(cell(2, 69).glyph, L'x');
    EXPECT_EQ(cell(2, 69).attrs, A_NORMAL);
    for (int col = 70; col < 80; ++col) {
        EXPECT_EQ(cell(2, col).glyph, L' ');
        EXPECT_EQ(cell(2, col).attrs, A_REVERSE) << col;
    }
    term_set_color(COLOR_TOUCHED);  // keeps the attribute it finds
    write_at(3, 0, "t");
    EXPECT_EQ(cell(3, 0).attrs, A_REVERSE);
    term_set_color(COLOR_TEXT);
    write_at(3, 1, "n");
    EXPECT_EQ(cell(3, 1).attrs, A_NORMAL);
}

TEST_F(Terminal, InsertAndDeleteLinesMoveTheBand) {
    for (int row = 0; row < 10; ++row) write_at(row, 0, std::to_string(row).c_str());
    term_insert_lines(2, 6, 2);
    EXPECT_EQ(row_text(1, 0, 1), "1");
    EXPECT_EQ(row_text(2, 0, 1), " ");
    EXPECT_EQ(row_text(3, 0, 1), " ");
    EXPECT_EQ(row_text(4, 0, 1), "2");
    EXPECT_EQ(row_text(6, 0, 1), "4");
    EXPECT_EQ(row_text(7, 0, 1), "7") << "rows below the band stay";

    term_delete_lines(1, 8, 3);
    EXPECT_EQ(row_text(0, 0, 1), "0");
    EXPECT_EQ(row_text(1, 0, 1), "2");
    EXPECT_EQ(row_text(3, 0, 1), "4");
    EXPECT_EQ(row_text(4, 0, 1), "7");
    EXPECT_EQ(row_text(5, 0, 1), "8");
    EXPECT_EQ(row_text(6, 0, 1), " ");
    EXPECT_EQ(row_text(9, 0, 1), "9");

    term_move(20, 40);
    term_delete_lines(9, 9, 1);  // a one-row band is cleared and the cursor goes there
    EXPECT_EQ(row_text(9, 0, 1), " ");
    EXPECT_EQ(cursor_row, 9);
    EXPECT_EQ(cursor_col, 0);

    write_at(24, 0, "echo");
    term_move(0, 0);
    term_clear_eop();
    for (int row = 0; row < 25; ++row) EXPECT_EQ(row_text(row, 0, 4), "    ") << row;
}

TEST_F(Terminal, DeletingALineScrollsInsteadOfRewritingTheRows) {
    for (int row = 0; row < 23; ++row) {
        std::string text = "row " + std::to_string(row) + " ";
        for (int i = 0; i < 60; ++i) text += static_cast<char>('!' + (row * 7 + i * 13) % 90);
        write_at(row, 0, text.c_str());
    }
    term_flush();
    Pty& pty = Pty::get();
    pty.output.clear();
    term_delete_lines(1, 22, 1);
    write_at(22, 0, "new last row");
    term_flush();
    pty.collect();
    // Rewriting the 21 moved rows would take over 1300 bytes.
    EXPECT_LT(pty.output.size(), 200u) << pty.output.size() << " bytes sent";
    EXPECT_EQ(row_text(1, 0, 5), "row 2");
}

TEST_F(Terminal, TypingInFrontOfTextSendsAnInsertNotTheRestOfTheRow) {
    write_at(6, 0, "the quick brown fox jumps over the lazy dog");
    term_move(6, 4);
    term_flush();
    Pty& pty = Pty::get();
    pty.output.clear();
    write_at(6, 4, "very quick brown fox jumps over the lazy dog");
    term_move(6, 9);
    term_flush();
    pty.collect();
    EXPECT_EQ(pty.output.find("brown fox"), std::string::npos) << pty.output;
    EXPECT_NE(pty.output.find("very"), std::string::npos) << pty.output;
    EXPECT_LT(pty.output.size(), 20u) << pty.output;

    // Reverse video (the mode line) is written as it is, never as an insert.
    term_set_color(COLOR_MODELINE);
    write_at(7, 0, "-morvax----*scratch*------");
    term_flush();
    pty.output.clear();
    write_at(7, 0, "-morvax-*----*scratch*------");
    term_flush();
    pty.collect();
    EXPECT_NE(pty.output.find("*scratch*"), std::string::npos) << pty.output;
}

// Each update goes out as it is flushed, and a flush with nothing new to
// show sends nothing at all (the core flushes several times per key).
TEST_F(Terminal, AFlushWithNothingNewSendsNothing) {
    write_at(5, 0, "some text");
    term_move(5, 9);
    term_flush();
    Pty& pty = Pty::get();
    pty.collect();
    EXPECT_NE(pty.output.find("some text"), std::string::npos);
    pty.output.clear();
    term_flush();
    term_move(5, 9);
    term_flush();
    pty.collect();
    EXPECT_EQ(pty.output, "");
    // Typing at the end of text is the character alone.
    write_at(5, 9, "!");
    term_move(5, 10);
    term_flush();
    pty.collect();
    EXPECT_EQ(pty.output, "!");
}

// A terminal type whose insert-character is empty (it only works inside
// insert mode) and has no parameterised insert: typing in front of text
// cannot be sent as an insert there, so the rest of the row is rewritten.
TEST(TerminalWithoutInsert, TypingInFrontOfTextRewritesTheRow) {
    if (dos_tty.set_up) GTEST_SKIP() << "the terminal is open with another type";
    char dir[] = "/tmp/morvax-terminfo-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string source = std::string(dir) + "/entry.src";
    std::FILE* file = std::fopen(source.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("morvax-no-ich|insert mode only,\n\tich@, ich1=, use=xterm-256color,\n", file);
    std::fclose(file);
    const std::string compile = "tic -x -o " + std::string(dir) + " " + source + " 2>/dev/null";
    if (std::system(compile.c_str()) != 0) GTEST_SKIP() << "no tic to compile a terminal type";
    setenv("TERMINFO", dir, 1);
    setenv("TERM", "morvax-no-ich", 1);

    Pty& pty = Pty::get();
    ASSERT_TRUE(dos_tty.open);
    write_at(6, 0, "the quick brown fox jumps over the lazy dog");
    term_move(6, 4);
    term_flush();
    pty.collect();
    pty.output.clear();
    write_at(6, 4, "very quick brown fox jumps over the lazy dog");
    term_move(6, 9);
    term_flush();
    pty.collect();
    EXPECT_NE(pty.output.find("quick brown fox"), std::string::npos) << pty.output;
    std::system(("rm -rf " + std::string(dir)).c_str());
}

TEST_F(Terminal, HighBytesShowAsTheirPcGlyphs) {
    ASSERT_TRUE(dos_tty.utf8);
    write_at(10, 0, "\x7f\x82\xb0\xe1");
    EXPECT_EQ(cell(10, 0).glyph, L'\u2302');
    EXPECT_EQ(cell(10, 1).glyph, L'\u00e9');
    EXPECT_EQ(cell(10, 2).glyph, L'\u2591');
    EXPECT_EQ(cell(10, 3).glyph, L'\u00df');
    EXPECT_EQ(cell(10, 4).glyph, L' ') << "each byte takes one cell";
    Pty& pty = Pty::get();
    pty.output.clear();
    term_flush();
    pty.collect();
    EXPECT_NE(pty.output.find("\u2302\u00e9\u2591\u00df"), std::string::npos);

    // A locale that cannot show them gets a plain substitute.
    std::setlocale(LC_ALL, "C");
    screen_choose_glyphs(false);
    write_at(11, 0,
             "\x82"
             "a");
    EXPECT_EQ(cell(11, 0).glyph, L'?');
    EXPECT_EQ(cell(11, 1).glyph, L'a');
    std::setlocale(LC_ALL, "C.UTF-8");
    screen_choose_glyphs(true);
}

TEST_F(Terminal, KeysComeFromTheQueueFirstAndUnknownKeysAreSkipped) {
    Pty& pty = Pty::get();
    pty.press(
        "\033[Z"
        "a");  // Shift-Tab has no code
    EXPECT_EQ(term_getkey(), 'a');

    pty.press("z");
    EXPECT_TRUE(term_typeahead());
    kbd_enqueue('k');
    EXPECT_EQ(term_getkey(), 'k');
    EXPECT_EQ(term_getkey(), 'z');
    EXPECT_FALSE(term_typeahead());

    pty.press("\033OA");
    EXPECT_FALSE(term_wait()) << "a key is waiting";
    EXPECT_EQ(term_getkey(), 258);
    EXPECT_TRUE(term_wait()) << "nothing typed";
}

// The keys waiting on kbdinput, a named-command key written "<cmd>".
std::string queued_keys() {
    std::string text;
    KeyCode key;
    while (kbd_dequeue(&key)) {
        if (key == KEY_MENU_COMMAND)
            text += "<cmd>";
        else
            text += static_cast<char>(key);
    }
    return text;
}

// The rows follow the terminal up to 25: a resize that changes them queues
// redraw-display for the core, and the screen the core draws on takes the
// new size only then. Columns stay 80; a narrower terminal clips them.
TEST_F(Terminal, AResizeGarblesTheScreenAndTheRowsFollowUpTo25) {
    write_at(0, 0, "top");
    write_at(24, 75, "end");
    Pty& pty = Pty::get();
    screen_garbled = false;
    pty.resize(20, 60);
    EXPECT_TRUE(term_typeahead()) << "the core has a command to run";
    EXPECT_TRUE(screen_garbled);
    EXPECT_EQ(term_output.term_rows, 20);
    EXPECT_TRUE(term_output.clipped) << "the core still draws 25 rows";
    EXPECT_EQ(queued_keys(), "<cmd>redraw-display ");
    term_resize();
    EXPECT_EQ(screen_rows, 20);
    EXPECT_EQ(screen_cols, 80);
    EXPECT_TRUE(term_output.clipped) << "60 columns show part of 80";

    pty.resize(20, 80);
    EXPECT_FALSE(term_typeahead()) << "the rows stay: nothing for the core";
    EXPECT_FALSE(term_output.clipped);

    pty.resize(2, 80);  // below the least: the editor keeps 3 rows, clipped
    EXPECT_TRUE(term_typeahead());
    EXPECT_EQ(queued_keys(), "<cmd>redraw-display ");
    term_resize();
    EXPECT_EQ(screen_rows, 3);
    EXPECT_TRUE(term_output.clipped);

    screen_garbled = false;
    pty.resize(30, 80);
    pty.press("q");
    EXPECT_EQ(term_getkey(), KEY_MENU_COMMAND) << "the resize goes before the key typed after it";
    EXPECT_EQ(queued_keys(), "redraw-display ");
    term_resize();
    EXPECT_EQ(screen_rows, 25);
    EXPECT_EQ(term_getkey(), 'q');
    EXPECT_TRUE(screen_garbled);
    EXPECT_EQ(row_text(0, 0, 3), "top");
    EXPECT_EQ(row_text(24, 75, 3), "end");
    pty.resize(25, 80);
    EXPECT_FALSE(term_typeahead());
    EXPECT_FALSE(term_output.clipped);
}

// The beep is a message, not the terminal's bell.
TEST_F(Terminal, BeepIsShownOnTheEchoLine) {
    Pty& pty = Pty::get();
    term_flush();
    pty.collect();
    pty.output.clear();
    term_beep();
    term_flush();
    pty.collect();
    EXPECT_EQ(row_text(24, 0, 11), "BEEP BEEP! ");
    EXPECT_EQ(pty.output.find('\a'), std::string::npos);
}

TEST_F(Terminal, CloseAndOpenAgainStartsWithEmptyQueues) {
    kbd_enqueue('x');
    EXPECT_TRUE(term_close());
    EXPECT_FALSE(dos_tty.open);
    EXPECT_TRUE(term_open());
    EXPECT_TRUE(dos_tty.open);
    EXPECT_EQ(kbd_count(), 0);
    EXPECT_EQ(screen_rows, 25);
    EXPECT_EQ(screen_cols, 80);
}

class TerminalDeathTest : public Terminal {
protected:
    // The dying child gave the shared pseudo-terminal back to cooked mode;
    // take it again for the tests that follow.
    void TearDown() override {
        term_close();
        term_open();
    }
};

TEST_F(TerminalDeathTest, PanicRestoresTheTerminalAndExits) {
    EXPECT_EXIT(term_panic("broken ldelete call"), ::testing::ExitedWithCode(1),
                "broken ldelete call");
}

// A terminal whose other end has gone away reads as ready but gives no
// bytes. Without a SIGHUP (the editor need not lead its session) the key
// wait must still see the hang-up and end the program as SIGHUP would,
// rather than poll the dead terminal in a loop.
TEST(TerminalGone, HangUpWithoutASignalEndsTheKeyWait) {
    if (dos_tty.set_up) GTEST_SKIP() << "the terminal is already open";
    EXPECT_EXIT(
        {
            alarm(10);  // a wait that never ends shows as SIGALRM
            int master = -1;
            int slave = -1;
            winsize size{};
            size.ws_row = 25;
            size.ws_col = 80;
            if (openpty(&master, &slave, nullptr, nullptr, &size) != 0) std::exit(3);
            dos_terminal_use_files(fdopen(slave, "r"), fdopen(dup(slave), "w"));
            term_open();
            close(master);
            term_getkey();
        },
        ::testing::KilledBySignal(SIGHUP), "");
}

// A lone ESC is told from ESC x by a short wait, unless the user's
// ESCDELAY asks for another.
TEST(TerminalEscapeDelay, ShortUnlessTheUserSetsOne) {
    if (dos_tty.set_up) GTEST_SKIP() << "the terminal is already open";
    EXPECT_EXIT(
        {
            unsetenv("ESCDELAY");
            Pty::get();
            std::_Exit(
                dos_tty.open && dos_tty.escape_delay_ms >= 25 && dos_tty.escape_delay_ms <= 50 ? 0
                                                                                               : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            setenv("ESCDELAY", "321", 1);
            Pty::get();
            std::_Exit(dos_tty.open && dos_tty.escape_delay_ms == 321 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TerminalDeathTest, SigtermIsActedOnInTheKeyWait) {
    EXPECT_EXIT(
        {
            std::raise(SIGTERM);
            term_getkey();
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

// The bytes of a key string may reach the program in two reads: the reader
// waits for the rest within the escape delay, and after it gives a lone ESC
// and the bytes that followed it.
TEST_F(Terminal, KeyStringsSplitBetweenReadsAndALoneEscape) {
    Pty& pty = Pty::get();
    const int delay = dos_tty.escape_delay_ms;
    dos_tty.escape_delay_ms = 5000;  // the second half surely comes within it
    pty.press("\033[");
    std::thread rest([&pty] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ASSERT_EQ(write(pty.master, "A", 1), 1);
    });
    EXPECT_EQ(term_getkey(), 258);
    rest.join();
    dos_tty.escape_delay_ms = delay;

    pty.press("\033");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(term_getkey(), 27);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(delay))
        << "a lone ESC is told from a key string's start only after the delay";
    // An ESC with a key behind it in the same read is that key typed with
    // Alt, as a terminal sends it; a lone ESC stays ESC.
    pty.press("\033O");
    EXPECT_EQ(term_getkey(), KEY_META + 'O');
    pty.press("\033x\033[1;3P");  // Meta-x, then Alt-F1 as xterm sends it
    EXPECT_EQ(term_getkey(), KEY_META + 'x');
    EXPECT_EQ(term_getkey(), KEY_META + 272);
    pty.press("\033\033[A");  // Alt-Up as some terminals send it
    EXPECT_EQ(term_getkey(), KEY_META + 258);
    pty.press("\033\033");  // the start of a key string: each ESC stays itself
    EXPECT_EQ(term_getkey(), 27);
    EXPECT_EQ(term_getkey(), 27);
    EXPECT_FALSE(term_typeahead());
}

// Whatever ends the program while the editor runs, the terminal is given
// back: the shell's own modes (canonical input, echo) and screen again.
// Stop signals come while the editor waits for a key and must wake it.
TEST_F(TerminalDeathTest, EveryWayOutRestoresTheTerminal) {
    Pty& pty = Pty::get();
    const int slave = fileno(dos_tty.in);
    const struct {
        int sig;
        bool while_waiting;
    } cases[] = {
        {SIGSEGV, false}, {SIGABRT, false}, {SIGQUIT, false}, {SIGHUP, true}, {SIGTERM, true},
    };
    for (const auto& c : cases) {
        term_close();
        term_open();
        termios modes{};
        ASSERT_EQ(tcgetattr(slave, &modes), 0);
        ASSERT_EQ(modes.c_lflag & (ICANON | ECHO), 0u) << "the editor's raw mode";
        pty.collect();
        pty.output.clear();
        EXPECT_EXIT(
            {
                if (c.while_waiting) {
                    std::thread([sig = c.sig] {
                        std::this_thread::sleep_for(std::chrono::milliseconds(100));
                        kill(getpid(), sig);
                    }).detach();
                    alarm(10);  // a wait that never wakes shows as SIGALRM
                    term_getkey();
                } else {
                    std::raise(c.sig);
                }
            },
            ::testing::KilledBySignal(c.sig), "")
            << strsignal(c.sig);
        ASSERT_EQ(tcgetattr(slave, &modes), 0);
        EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), tcflag_t(ICANON | ECHO)) << strsignal(c.sig);
        pty.collect();
        EXPECT_NE(pty.output.find("\033[?1049l"), std::string::npos)
            << strsignal(c.sig) << ": the shell's screen back";
    }
}

// A stop sent from outside gives the terminal back while the editor is
// stopped and takes it again when it is continued; the key typed then is
// read as usual.
TEST_F(Terminal, AStopFromOutsideGivesTheTerminalBackUntilContinued) {
    Pty& pty = Pty::get();
    const int slave = fileno(dos_tty.in);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setpgid(0, 0);  // a group with a parent outside it: stops are not discarded
        alarm(10);
        _exit(term_getkey() == 'k' ? 0 : 1);
    }
    const auto raw = [slave] {
        termios modes{};
        return tcgetattr(slave, &modes) == 0 && (modes.c_lflag & (ICANON | ECHO)) == 0;
    };
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(child, SIGTSTP);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status)) << "the editor did not stop";
    EXPECT_FALSE(raw()) << "stopped with the terminal still in raw mode";
    pty.collect();
    EXPECT_NE(pty.output.find("\033[?1049l"), std::string::npos) << "the shell's screen back";
    kill(child, SIGCONT);
    for (int i = 0; i < 500 && !raw(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(raw()) << "continued without taking the terminal again";
    ASSERT_EQ(write(pty.master, "k", 1), 1);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the key after the stop";
}

}  // namespace

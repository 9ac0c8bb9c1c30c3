// Buffers as wholes: switching, inserting, killing, saving several, showing
// a buffer in another window, and the state toggles.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/editor/buffer_cmds.h"
#include "core/files/buffer_ops.h"
#include "core/files/save.h"
#include "core/text/buffers.h"
#include "core/text/records.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace {

// Walks buffer_list through each next link, so callers compare names in list order and a missing
// or extra buffer shows as a different vector.
std::vector<std::string> buffer_names() {
    std::vector<std::string> names;
    for (Buffer* bp = buffer_list; bp; bp = bp->next) names.push_back(bp->name);
    return names;
}

// One entry per window in window_list order, the first window first; the same name appearing twice
// means two windows share one buffer.
std::vector<std::string> window_buffers() {
    std::vector<std::string> names;
    for (Window* wp = window_list; wp; wp = wp->next) names.push_back(wp->buffer->name);
    return names;
}

}  // namespace

// With *scratch* as the only buffer, the kill is refused with "No other buffers." and its text
// survives.
TEST(KillBuffer, TheOnlyScratchBufferStays) {
    start_editor("text");
    press("C-x k RET");
    EXPECT_EQ(echo_line(), "No other buffers.");
    EXPECT_EQ(buffer_names(), std::vector<std::string>{"*scratch*"});
    EXPECT_EQ(buffer_text(), "text");
}

TEST(KillBuffer, TheOnlyOtherBufferIsReplacedByANewScratchInEveryWindow) {
    start_editor();
    // Makes foo, splits the window so both halves show foo, then kills *scratch*, leaving foo as
    // the only buffer.
    press("C-x b f o o RET C-x 2 C-x k * s c r a t c h * RET");
    ASSERT_EQ(buffer_names(), std::vector<std::string>{"foo"});
    ASSERT_EQ(window_buffers(), (std::vector<std::string>{"foo", "foo"}));
    // Killing the last remaining buffer is not refused here: a fresh *scratch* is made and takes
    // over every window that showed foo.
    press("C-x k RET");
    EXPECT_EQ(buffer_names(), std::vector<std::string>{"*scratch*"});
    EXPECT_EQ(window_buffers(), (std::vector<std::string>{"*scratch*", "*scratch*"}));
    EXPECT_STREQ(current_buffer->name, "*scratch*");
    // window_count counts the windows showing the buffer; both halves now show the new *scratch*.
    EXPECT_EQ(current_buffer->window_count, 2);
}

TEST(KillBuffer, OtherBuffersInheritTheKilledBuffersAlternate) {
    start_editor();
    Buffer* a = make_buffer("a", "");
    Buffer* b = make_buffer("b", "");
    Buffer* c = make_buffer("c", "");
    b->alt_buffer = a;
    c->alt_buffer = b;
    a->alt_buffer = b;  // b's alternate is a itself: a is left with none
    // Each buffer whose alternate was b takes b's alternate instead, so c ends up with a.
    press("C-x k b RET");
    EXPECT_EQ(find_buffer("b", false), nullptr);
    EXPECT_EQ(c->alt_buffer, a);
    EXPECT_EQ(a->alt_buffer, nullptr);
}

TEST(KillBuffer, AShownBufferIsReplacedByItsAlternate) {
    start_editor("scratch text");
    // Both windows show "one"; then the top one switches to "two", whose
    // alternate "one" takes its place again when it is killed.
    press("C-x b o n e RET C-x 2 C-x b t w o RET");
    // An empty reply kills the current buffer "two"; the expectations below show it is gone.
    press("C-x k RET");
    EXPECT_EQ(window_buffers(), (std::vector<std::string>{"one", "one"}));
    EXPECT_STREQ(current_buffer->name, "one");
    EXPECT_EQ(find_buffer("two", false), nullptr);
}

TEST(KillBuffer, UnknownNameFailsSilentlyAndDecliningKeepsAChangedBuffer) {
    start_editor();
    press("C-x b f o o RET x");
    // The baseline beep count lets the checks below tell a refused name, which beeps once, from a
    // declined question, which does not.
    int beeps = beep_count();
    press("C-x k n o p e RET");
    EXPECT_EQ(beep_count(), beeps + 1);
    // The unknown name removed nothing: *scratch* and foo remain.
    EXPECT_EQ(buffer_names().size(), 2u);

    press("C-x k RET n o RET");  // "Buffer modified; kill anyway"
    EXPECT_NE(find_buffer("foo", false), nullptr);
    EXPECT_EQ(buffer_text(), "x");
    EXPECT_EQ(beep_count(), beeps + 1);  // declining is no failure

    // Answering yes kills foo despite its unsaved change.
    press("C-x k RET y e s RET");
    EXPECT_EQ(find_buffer("foo", false), nullptr);
}

TEST(SwitchToBuffer, PromptOffersTheDefault) {
    start_editor();
    press("C-x b");
    EXPECT_EQ(echo_when_keys_ran_out(), "Switch to buffer:");  // the only buffer is current

    start_editor();
    press("C-x b f o o RET C-x b");
    // With a second buffer, the default is the buffer switched away from, shown in parentheses
    // after the prompt.
    EXPECT_EQ(echo_when_keys_ran_out(), "Switch to buffer: (default *scratch*)");
}

TEST(SwitchToBuffer, ANewNameMakesAnEmptyBufferAndAnEmptyReplyTakesTheDefault) {
    start_editor("scratch text");
    press("C-x b n e w RET");
    EXPECT_STREQ(current_buffer->name, "new");
    EXPECT_EQ(buffer_text(), "");
    EXPECT_EQ(current_window->buffer, current_buffer);
    // An empty reply takes the default, the buffer last left; repeating it returns to "new"
    // without making a third buffer.
    press("C-x b RET");
    EXPECT_STREQ(current_buffer->name, "*scratch*");
    EXPECT_EQ(buffer_text(), "scratch text");
    press("C-x b RET");
    EXPECT_STREQ(current_buffer->name, "new");
    EXPECT_EQ(buffer_names().size(), 2u);
}

TEST(SwitchToBuffer, NamesAreCaseSensitive) {
    start_editor();
    // "abc" and "ABC" are two buffers, which with *scratch* makes three.
    press("C-x b a b c RET C-x b A B C RET");
    EXPECT_STREQ(current_buffer->name, "ABC");
    EXPECT_EQ(buffer_names().size(), 3u);
}

TEST(SwitchToBuffer, OtherWindowSplitsTheOnlyWindowAndMovesIntoTheOtherHalf) {
    start_editor();
    // With a single window, C-x 4 b splits it, keeps *scratch* in the first window and shows the
    // new buffer in the second, which becomes current.
    press("C-x 4 b o t h e r RET");
    ASSERT_NE(window_list->next, nullptr);
    EXPECT_EQ(window_buffers(), (std::vector<std::string>{"*scratch*", "other"}));
    EXPECT_EQ(current_window, window_list->next);
    EXPECT_STREQ(current_buffer->name, "other");
}

TEST(RevealBuffer, UsesTheWindowAfterTheCurrentOneWrappingToTheFirst) {
    start_editor();
    press("C-x 2 C-x 2");  // three windows, the top one current
    Buffer* x = make_buffer("x", "");
    // The top window is current, so an unshown buffer goes to the window after it, the second in
    // the list.
    EXPECT_EQ(reveal_buffer(x), window_list->next);
    // Shown already: that window, whichever is current.
    EXPECT_EQ(reveal_buffer(x), window_list->next);
    // Selecting the last window shows the wrap: the window after it is the first in the list.
    select_window(window_list->next->next);
    Buffer* y = make_buffer("y", "");
    EXPECT_EQ(reveal_buffer(y), window_list);
    // reveal_buffer changes which buffer another window shows but leaves the current window and
    // current buffer paired.
    EXPECT_EQ(current_window->buffer, current_buffer);  // current untouched
}

// One case: the text of the "src" buffer, the expected echo message, and the current buffer's text
// after inserting into "xy" with dot at its start.
struct InsertCase {
    const char* source;
    const char* message;
    const char* result;
};

class InsertBuffer : public ::testing::TestWithParam<InsertCase> {};

// The source goes in at dot, before "xy"; the message counts line ends, so "a\nb\nc" reports 2 and
// "ab\ncd" reports the singular "1 line".
TEST_P(InsertBuffer, InsertsAtDotAndCountsLineEnds) {
    const InsertCase& c = GetParam();
    start_editor("xy");
    make_buffer("src", c.source);
    type_command("insert-buffer");
    press("s r c RET");
    EXPECT_EQ(echo_line(), c.message);
    EXPECT_EQ(buffer_text(), c.result);
}

INSTANTIATE_TEST_SUITE_P(Sources, InsertBuffer,
                         ::testing::Values(InsertCase{"a\nb\nc", "[Inserted 2 lines]", "a\nb\ncxy"},
                                           InsertCase{"abc", "[Inserted 0 lines]", "abcxy"},
                                           InsertCase{"ab\ncd", "[Inserted 1 line]", "ab\ncdxy"},
                                           InsertCase{"", "[Inserted 0 lines]", "xy"}));

// Three refusals in turn: a name no buffer has, the current buffer itself, and a read-only current
// buffer.
TEST(InsertBuffer, RefusesUnknownSelfAndReadOnlyTargets) {
    start_editor("xy");
    make_buffer("src", "text");
    type_command("insert-buffer");
    press("n o p e RET");
    EXPECT_EQ(echo_line(), "No such buffer.");

    type_command("insert-buffer");
    press("* s c r a t c h * RET");
    EXPECT_EQ(echo_line(), "Cannot insert buffer into self");

    // With the target read-only, the insert beeps and "xy" stays unchanged.
    current_buffer->flags |= BUF_READONLY;
    int beeps = beep_count();
    type_command("insert-buffer");
    press("s r c RET");
    EXPECT_GT(beep_count(), beeps);
    EXPECT_EQ(buffer_text(), "xy");
}

TEST(InsertBuffer, DefaultIsTheAlternateBuffer) {
    start_editor();
    press("C-x b s r c RET a b c C-x b RET");  // back in *scratch*, src its alternate
    type_command("insert-buffer");
    // No keys are pressed, so the prompt is read while it still waits for a reply.
    press("");
    EXPECT_EQ(echo_when_keys_ran_out(), "Insert buffer: (default src)");
    start_editor();
    press("C-x b s r c RET a b c C-x b RET");
    type_command("insert-buffer");
    // An empty reply takes the default src, putting "abc" into the empty *scratch*.
    press("RET");
    EXPECT_EQ(buffer_text(), "abc");
}

TEST(ToggleReadOnly, AChangedBufferBecomesReadOnlyAndUnchanged) {
    start_editor();
    press("a");
    ASSERT_TRUE(current_buffer->flags & BUF_CHANGED);
    type_command("toggle-read-only");
    run_until_idle();
    EXPECT_TRUE(current_buffer->flags & BUF_READONLY);
    // Turning read-only on also drops BUF_CHANGED and BUF_LOG_PENDING, so the buffer counts as
    // unchanged.
    EXPECT_FALSE(current_buffer->flags & (BUF_CHANGED | BUF_LOG_PENDING));
    int beeps = beep_count();
    // Typing into the read-only buffer beeps and leaves "a" as it was.
    press("b");
    EXPECT_GT(beep_count(), beeps);
    EXPECT_EQ(buffer_text(), "a");
    // The second toggle clears BUF_READONLY, so typing works again.
    type_command("toggle-read-only");
    press("b");
    EXPECT_EQ(buffer_text(), "ab");
    EXPECT_FALSE(current_buffer->flags & BUF_READONLY);
}

TEST(ToggleModifiedState, FlipsTheChangedFlagAndForgetsTouchedLines) {
    start_editor("one\ntwo");
    press("x");
    ASSERT_TRUE(first_line(current_buffer)->flags & LINE_TOUCHED);
    // The first ESC ~ clears BUF_CHANGED, BUF_LOG_PENDING and each line's LINE_TOUCHED; the second
    // sets only the two buffer flags again.
    press("ESC ~");
    EXPECT_FALSE(current_buffer->flags & (BUF_CHANGED | BUF_LOG_PENDING));
    EXPECT_FALSE(first_line(current_buffer)->flags & LINE_TOUCHED);
    press("ESC ~");
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
    EXPECT_TRUE(current_buffer->flags & BUF_LOG_PENDING);

    current_buffer->flags |= BUF_READONLY;
    // In a read-only buffer the toggle is refused with "Readonly buffer." and BUF_CHANGED stays
    // set.
    press("ESC ~");
    EXPECT_EQ(echo_line(), "Readonly buffer.");
    EXPECT_TRUE(current_buffer->flags & BUF_CHANGED);
}

TEST(SaveSomeBuffers, NothingToSave) {
    start_editor();
    // A changed buffer that visits no file does not count, so both the command and the check-only
    // call find nothing to save.
    press("x C-x s");  // changed, but visits no file
    EXPECT_EQ(echo_line(), "(No files need saving)");
    EXPECT_EQ(save_some(SAVE_SOME_CHECK), SAVE_SOME_DONE);
}

TEST(SaveSomeBuffers, CheckOnlyAndClearOnlyModes) {
    start_editor();
    Buffer* bp = make_buffer("f", "text");
    // Only the name is set; no file is written, so these tests rely on save_some not reaching the
    // disk.
    std::strcpy(bp->file_name, "c:\\f.txt");
    bp->flags |= BUF_CHANGED;
    // C-g settles the echo line first so its text can be compared after the silent check.
    press("C-g");
    std::string before = echo_line();
    // Check-only mode reports the unsaved buffer without a message and without clearing its flag.
    EXPECT_EQ(save_some(SAVE_SOME_CHECK), SAVE_SOME_UNSAVED);
    EXPECT_EQ(echo_line(), before);  // no message
    EXPECT_TRUE(bp->flags & BUF_CHANGED);
    int beeps = beep_count();
    // A negative argument makes C-x s do nothing: no beep, and the flag stays set.
    press("ESC - C-x s");
    EXPECT_EQ(beep_count(), beeps);
    EXPECT_TRUE(bp->flags & BUF_CHANGED);
    // With C-u, C-x s clears BUF_CHANGED.
    press("C-u C-x s");
    EXPECT_FALSE(bp->flags & BUF_CHANGED);
}

TEST(SaveSomeBuffers, AskingEachBuffer) {
    start_editor();
    Buffer* bp = make_buffer("f", "text");
    std::strcpy(bp->file_name, "c:\\f.txt");
    bp->flags |= BUF_CHANGED;
    press("C-x s");
    EXPECT_EQ(echo_when_keys_ran_out(), "Save file c:\\f.txt? (y or n)");

    start_editor();
    bp = make_buffer("f", "text");
    std::strcpy(bp->file_name, "c:\\f.txt");
    bp->flags |= BUF_CHANGED;
    // The answer is queued before save_some asks: "n" leaves the buffer unsaved, and C-g turns the
    // result into SAVE_SOME_ABORTED.
    type_keys("n");
    EXPECT_EQ(save_some(SAVE_SOME_ASK), SAVE_SOME_UNSAVED);
    EXPECT_TRUE(bp->flags & BUF_CHANGED);
    type_keys("C-g");
    EXPECT_EQ(save_some(SAVE_SOME_ASK), SAVE_SOME_ABORTED);
}

struct SizeCase {
    const char* text;
    int64_t size;
};

class BufferSize : public ::testing::TestWithParam<SizeCase> {};

// Each character counts once and each line end but the last counts once: "abc\n\nd" is 3 + 1 + 0 +
// 1 + 1 = 6, and "\n" is two empty lines joined by one line end.
TEST_P(BufferSize, CountsOneCharacterPerLineEndButTheLast) {
    start_editor();
    EXPECT_EQ(buffer_size(make_buffer("b", GetParam().text)), GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(Texts, BufferSize,
                         ::testing::Values(SizeCase{"", 0}, SizeCase{"a", 1}, SizeCase{"ab\nc", 4},
                                           SizeCase{"\n", 1}, SizeCase{"abc\n\nd", 6}));

TEST(ClearBuffer, EmptiesTheTextAndKeepsTheNameFileAndModes) {
    start_editor();
    Buffer* bp = make_buffer("b", "one\ntwo");
    std::strcpy(bp->file_name, "c:\\b.txt");
    bp->flags |= BUF_READONLY | BUF_LOGGED;
    // Any set stamp will do; clear_buffer must leave it unset.
    bp->file_time = FileStamp{42, 7, 3, 1, 99};
    EXPECT_EQ(clear_buffer(bp), STATUS_TRUE);
    EXPECT_TRUE(buffer_is_empty(bp));
    // An emptied buffer has dot on its header line.
    EXPECT_EQ(bp->dot_line, bp->header);
    EXPECT_FALSE(stamp_is_set(bp->file_time));
    // BUF_READONLY and BUF_LOGGED are cleared, while the file name and buffer name stay as they
    // were.
    EXPECT_EQ(bp->flags & (BUF_READONLY | BUF_LOGGED), 0);
    EXPECT_STREQ(bp->file_name, "c:\\b.txt");
    EXPECT_STREQ(bp->name, "b");
}

TEST(BufferAddLine, RefusesAReadOnlyBuffer) {
    start_editor();
    Buffer* bp = make_buffer("b", "one");
    bp->flags |= BUF_READONLY;
    int beeps = beep_count();
    // The add is refused with a null line and one beep.
    EXPECT_EQ(buffer_add_line(bp, "two"), nullptr);
    EXPECT_EQ(beep_count(), beeps + 1);
    // Size 3 shows the buffer still holds just "one".
    EXPECT_EQ(buffer_size(bp), 3);
}

TEST(ShowFilename, NamesTheVisitedFile) {
    start_editor();
    std::strcpy(current_buffer->file_name, "c:\\notes.txt");
    type_command("show-filename");
    EXPECT_EQ(echo_line(), "Current buffer is on c:\\notes.txt disk");
}

// The home directory holds the list of logs; killing a logged buffer removes
// its log and its line from the list.
TEST(KillBuffer, RemovesTheBuffersLogAndItsLineInTheLogList) {
    // HOME points at the temporary directory so the log list is read and rewritten there; the old
    // value is saved for restoring at the end.
    TempDir dir{"kill"};
    const char* old_home = std::getenv("HOME");
    std::string saved_home = old_home ? old_home : "";
    setenv("HOME", dir.host.c_str(), 1);
    start_editor();

    Buffer* kept = make_buffer("kept", "k");
    Buffer* gone = make_buffer("gone", "g");
    // Each buffer gets a file and a log name inside the directory, is marked logged, and has a log
    // file present on disk.
    for (Buffer* bp : {kept, gone}) {
        std::string name = bp->name;
        std::snprintf(bp->file_name, sizeof bp->file_name, "%s", dir.path(name + ".txt").c_str());
        std::snprintf(bp->log_name, sizeof bp->log_name, "%s", dir.path(name + ".%t").c_str());
        bp->flags |= BUF_LOGGED;
        write_host_file(dir.host_path(name + ".%t"), "log");
    }
    // The list file starts with other content, so the check below sees it rewritten.
    write_host_file(dir.host_path("morvax.inc"), "old list");

    press("C-x k g o n e RET");
    EXPECT_EQ(find_buffer("gone", false), nullptr);
    // Only the killed buffer's log is removed; the list keeps the single entry for kept's file, in
    // the " name \r\n" form.
    EXPECT_FALSE(host_file_exists(dir.host_path("gone.%t")));
    EXPECT_TRUE(host_file_exists(dir.host_path("kept.%t")));
    EXPECT_EQ(log_list_entries(read_host_file(dir.host_path("morvax.inc"))),
              " " + dir.path("kept.txt") + " \r\n");

    // The checks above are non-fatal EXPECTs, so a failure still reaches this restore; HOME is
    // unset again if it was unset before.
    if (old_home)
        setenv("HOME", saved_home.c_str(), 1);
    else
        unsetenv("HOME");
}

// Replies the program types for the user: quoted so that every byte is taken
// as it is, and queued whole or not at all.
#include "core/command/queue_reply.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/display/terminal.h"
#include "tests/support/harness.h"

namespace {

std::vector<KeyCode> take_queue() {
    std::vector<KeyCode> keys;
    KeyCode key;
    while (kbd_dequeue(&key)) keys.push_back(key);
    return keys;
}

TEST(QueueReply, QuotesControlBytesBlanksAndDelete) {
    struct Case {
        const char* text;
        std::vector<KeyCode> keys;  // without the final LFD
    };
    const Case cases[] = {
        {"c:\\a b", {'c', ':', '\\', 'a', 17, ' ', 'b'}},
        {"x\x01y\x7f", {'x', 17, 1, 'y', 17, 127}},
        {"\t\r\x1f~\x80", {17, '\t', 17, '\r', 17, 31, '~', 128}},
        {"", {}},
    };
    start_editor();
    for (const Case& c : cases) {
        ASSERT_EQ(kbd_count(), 0);
        EXPECT_EQ(quoted_size(c.text), int(c.keys.size())) << c.text;
        EXPECT_TRUE(queue_quoted_text(c.text));
        EXPECT_EQ(take_queue(), c.keys) << c.text;
        std::vector<KeyCode> reply = c.keys;
        reply.push_back(10);
        EXPECT_TRUE(queue_reply(c.text));
        EXPECT_EQ(take_queue(), reply) << c.text;
    }
    EXPECT_EQ(beep_count(), 0);
}

// "a b" takes four keys and its LFD a fifth.
TEST(QueueReply, QueuedOnlyWhenAllOfItFits) {
    start_editor();
    const int room = kbd_capacity();
    for (int i = 0; i < room - 4; ++i) kbd_enqueue('q');
    EXPECT_FALSE(queue_reply("a b"));
    EXPECT_EQ(kbd_count(), room - 4);
    EXPECT_EQ(beep_count(), 1);
    EXPECT_TRUE(queue_quoted_text("a b"));
    EXPECT_EQ(kbd_count(), room);
    EXPECT_EQ(beep_count(), 1);

    // A full queue drops a typed key with a beep.
    kbd_enqueue('z');
    EXPECT_EQ(kbd_count(), room);
    EXPECT_EQ(beep_count(), 2);
    take_queue();
}

}  // namespace

/*
 * Checks the collected streams through the buffered console calls, then the exit jump with and
 * without a point to return to.
 */
#include "platform/console.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/web.h"

namespace formasse {
namespace {

std::string collected(int stream) {
    std::size_t n;
    const char* bytes = web_stream(stream, n);
    return std::string(bytes, n);
}

TEST(WebConsole, CollectsEachStreamAsATextModeRuntimeWritesIt) {
    // The streams outlive a single test, so earlier output has to go first.
    web_clear_streams();
    out_text("\x89\xBB\x8Aw\x8E\xAE\n");  // 化学式, Shift_JIS
    out_write("H2O\n", 4);
    EXPECT_EQ(collected(1), "") << "standard output waits for out_flush";
    EXPECT_TRUE(out_flush());
    err_write_text("stop\n");
    EXPECT_EQ(collected(1), "化学式\r\nH2O\r\n");
    EXPECT_EQ(collected(2), "stop\r\n");

    // Far more than one buffer's worth arrives whole.
    const std::string many(100000, 'x');
    // The 4096-byte output buffer spills repeatedly here, so the stream grows before out_flush
    // writes the remainder.
    out_write(many.data(), many.size());
    EXPECT_TRUE(out_flush());
    EXPECT_EQ(collected(1), "化学式\r\nH2O\r\n" + many);

    web_clear_streams();
    EXPECT_EQ(collected(1), "");
    EXPECT_EQ(collected(2), "");
}

TEST(WebConsole, ProcessExitReturnsToTheExitPoint) {
    std::jmp_buf point;
    // Without volatile, a local changed after setjmp has no reliable value once longjmp returns.
    volatile int reached = 0;
    if (setjmp(point) == 0) {
        web_exit_point = &point;
        reached = 1;
        process_exit(3);
    }
    // The jump buffer dies with this function, so the global must not keep pointing at it.
    web_exit_point = nullptr;
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(web_exit_status, 3);
}

TEST(WebConsoleDeathTest, ProcessExitWithoutAnExitPointTraps) {
    EXPECT_DEATH(process_exit(0), "");
}

}  // namespace
}  // namespace formasse

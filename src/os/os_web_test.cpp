// The web's system (os_web.cpp), built natively in place of the POSIX
// one: files placed in memory, the streams collected as a text-mode
// runtime writes them, in UTF-8, and the exit point that ends a run.
#include "os/os.h"

#include <gtest/gtest.h>

#include <csetjmp>
#include <string>

#include "cli/write_text.h"
#include "os/os_web.h"
#include "runtime/streams.h"
#include "runtime/text_file.h"

namespace formasse {
namespace {

// Copies the bytes out by length: web_stream lends the system's own buffer, which a later
// raw_write may reallocate or, once the streams are cleared, overwrite.
std::string collected(int stream) {
    std::size_t n;
    const char* bytes = web_stream(stream, n);
    return std::string(bytes, n);
}

TEST(WebStreams, CollectEachStreamAsATextModeRuntimeWritesIt) {
    web_clear_streams();
    write_text(Stream::output, "\x89\xBB\x8Aw\x8E\xAE\n");  // 化学式, Shift_JIS
    write_user_bytes(Stream::output, "H2O\n", 4);
    EXPECT_EQ(collected(1), "") << "standard output waits for flush_output";
    EXPECT_TRUE(flush_output());
    // Standard error is checked below with no flush_output after this write: unlike standard
    // output, it reaches raw_write at once.
    write_shown(Stream::error, "stop\n", 5);
    EXPECT_EQ(collected(1), "化学式\r\nH2O\r\n");
    EXPECT_EQ(collected(2), "stop\r\n");

    // Far more than one buffer's worth arrives whole.
    const std::string many(100000, 'x');
    // With no line end in it, the run must arrive unchanged. It lands behind the earlier lines,
    // since a stream grows until web_clear_streams.
    write_user_bytes(Stream::output, many.data(), many.size());
    EXPECT_TRUE(flush_output());
    EXPECT_EQ(collected(1), "化学式\r\nH2O\r\n" + many);

    web_clear_streams();
    EXPECT_EQ(collected(1), "");
    EXPECT_EQ(collected(2), "");
    // raw_write must refuse these before it indexes its two-entry array with stream - 1: 0 would
    // give -1, and 3 would give 2.
    EXPECT_FALSE(raw_write(0, "x", 1)) << "no standard input to write to";
    EXPECT_FALSE(raw_write(3, "x", 1));
}

TEST(WebStreams, ShowTheToolsTextsInUtf8AndTheUsersBytesAsTheyCame) {
    // The page is read as a UTF-8 terminal is, on both streams.
    EXPECT_EQ(raw_output_form(1), OutputForm::utf8);
    EXPECT_EQ(raw_output_form(2), OutputForm::utf8);
    web_clear_streams();
    write_text(Stream::error, "\x95W\x8F\x80\x8Fo\x97\xCD\n");  // 標準出力, Shift_JIS
    EXPECT_EQ(collected(2), "標準出力\r\n");
    // The page hands over what the user typed as UTF-8, and it stays so.
    const std::string typed = "Ｈ２Ｏ\n";
    // The full-width characters take three bytes each and pass through untouched; only the line
    // end gains a CR.
    write_user_bytes(Stream::output, typed.data(), typed.size());
    EXPECT_TRUE(flush_output());
    EXPECT_EQ(collected(1), "Ｈ２Ｏ\r\n");
    web_clear_streams();
}

TEST(WebProcess, ExitReturnsToTheExitPoint) {
    std::jmp_buf point;
    // Changed between setjmp and longjmp, a local that is not volatile would have an indeterminate
    // value after the jump.
    volatile int reached = 0;
    if (setjmp(point) == 0) {
        web_exit_point = &point;
        reached = 1;
        // Does not return: setjmp above yields a second time, now with 1, so the branch is skipped
        // and control goes on after it.
        process_exit(3);
    }
    // The point lives in this test's frame. Left set, it would send a later process_exit into a
    // frame that is gone instead of trapping.
    web_exit_point = nullptr;
    EXPECT_EQ(reached, 1);
    EXPECT_EQ(web_exit_status, 3);
}

TEST(WebProcessDeathTest, ExitWithoutAnExitPointTraps) {
    EXPECT_DEATH(process_exit(0), "");
}

TEST(WebProcess, ThePageIsAProgramWithoutADirectory) {
    EXPECT_EQ(raw_command_line(), nullptr) << "the page hands over the arguments split";
    EXPECT_STREQ(program_path("formasse"), "formasse");
    EXPECT_STREQ(program_path(nullptr), "");
    EXPECT_EQ(native_path_style(), PathStyle::posix);
}

// The line end stays in the result, so a line cut off by the end of the text can be told from a
// complete one.
std::string next_line(int file) {
    char line[100];
    return text_read_line(file, line, sizeof line) ? std::string(line) : "(end)";
}

TEST(WebFiles, ReadThePlacedBytesByName) {
    // Static, because the system keeps the pointer and its table of files outlasts this test.
    static const char bytes[] = "one\r\ntwo\x1A" "three\r\n";
    web_place_file("A.CSV", bytes, sizeof bytes - 1);
    EXPECT_EQ(text_open("B.CSV"), -1);
    EXPECT_EQ(text_open("a.csv"), -1) << "names are matched exactly";
    const int file = text_open("A.CSV");
    ASSERT_GE(file, 0);
    EXPECT_EQ(next_line(file), "one\n");
    // The Ctrl-Z ends the text in the middle of the line: "two" comes without a line end, "three"
    // is not read, and the end does not count as a failed read.
    EXPECT_EQ(next_line(file), "two");
    EXPECT_EQ(next_line(file), "(end)");
    EXPECT_FALSE(text_read_failed(file));
    close_all_files();
}

TEST(WebFiles, APlacedFileReplacesTheOneOfItsName) {
    static const char first[] = "first\n";
    static const char second[] = "second\n";
    web_place_file("A.CSV", first, sizeof first - 1);
    web_place_file("A.CSV", second, sizeof second - 1);
    int file = text_open("A.CSV");
    EXPECT_EQ(next_line(file), "second\n");
    close_all_files();

    // Size 0 with a pointer that is not null is an empty file; only null bytes take the file away.
    web_place_file("A.CSV", second, 0);
    EXPECT_EQ(next_line(text_open("A.CSV")), "(end)") << "an empty file opens";
    close_all_files();

    // A file open keeps its bytes when its name is given others.
    web_place_file("A.CSV", first, sizeof first - 1);
    const int handle = raw_open_regular("A.CSV");
    ASSERT_GE(handle, 0);
    web_place_file("A.CSV", second, sizeof second - 1);
    char buffer[16];
    // The two contents differ in length, 6 bytes against 7, so the count alone shows which one the
    // handle holds.
    EXPECT_EQ(raw_read(handle, buffer, sizeof buffer), static_cast<long>(sizeof first - 1));
    EXPECT_EQ(std::string(buffer, sizeof first - 1), first);
    EXPECT_EQ(raw_read(handle, buffer, sizeof buffer), 0) << "then its end";
    raw_close(handle);
    EXPECT_LT(raw_read(handle, buffer, sizeof buffer), 0) << "a closed handle reads nothing";
}

TEST(WebFiles, ANameWithoutBytesHasNoFile) {
    static const char bytes[] = "x\n";
    web_place_file("A.CSV", bytes, 2);
    const int handle = raw_open_regular("A.CSV");
    ASSERT_GE(handle, 0);
    // The entry keeps its name and loses only its bytes, so placing the name again below reuses
    // the same slot.
    web_place_file("A.CSV", nullptr, 0);
    EXPECT_EQ(raw_open_regular("A.CSV"), -1);
    EXPECT_EQ(raw_open_input("A.CSV"), -1);
    char buffer[4];
    EXPECT_EQ(raw_read(handle, buffer, sizeof buffer), 2) << "one open keeps its bytes";
    raw_close(handle);
    web_place_file("A.CSV", bytes, 2);
    EXPECT_EQ(next_line(text_open("A.CSV")), "x\n") << "and the name can have a file again";
    close_all_files();
}

TEST(WebFiles, ClosingAFileGivesItsHandleBack) {
    static const char bytes[] = "x\n";
    web_place_file("A.CSV", bytes, 2);
    int first_round = -1;
    for (int round = 0; round < 3; ++round) {
        int handles[100];
        int n = 0;
        while (n < 100 && (handles[n] = raw_open_regular("A.CSV")) >= 0) ++n;
        ASSERT_GE(n, 1);
        // With four handles and none open before, the fifth open fails and n is 4. The limit of
        // 100 keeps the loop inside the array should opens not run out.
        ASSERT_LT(n, 100) << "handles are few, and an open beyond them fails";
        if (round == 0) first_round = n;
        EXPECT_EQ(n, first_round) << "every handle came back, round " << round;
        for (int i = 0; i < n; ++i) raw_close(handles[i]);
    }
}

TEST(WebFilesDeathTest, PlacingMoreNamesThanThereIsRoomForTraps) {
    static const char bytes[] = "x\n";
    // The names are placed in the death test's child process, so they take no slots from the other
    // tests. N5 finds no room, or already N4 where A.CSV holds a slot.
    EXPECT_DEATH(
        {
            for (const char* name : {"N1", "N2", "N3", "N4", "N5"}) web_place_file(name, bytes, 2);
        },
        "");
}

}  // namespace
}  // namespace formasse

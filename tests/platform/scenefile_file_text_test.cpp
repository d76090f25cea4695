// A scene file is read whole however it is read: a regular file as it is
// parsed, by a faster reader and through a buffer far smaller than a large
// mesh's file, and again into a buffer of its size when it holds a fault;
// anything else (a pipe) in growing blocks. Either way it reads as its text
// does. (The parser counts the end of the text as a byte of its own.)
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "ReplacedText.h"
#include "inode.h"
#include "object.h"
#include "scene.h"
#include "scenefile.h"

namespace {
namespace fs = std::filesystem;

using testsupport::Replaced;

std::string ErrorReading(const std::string& path) {
    std::unique_ptr<HostScene> scene;
    std::string error;
    EXPECT_FALSE(scenefile::ReadSceneFile(path, scene, error));
    EXPECT_EQ(scene, nullptr);
    return error;
}

class SceneFileTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test and run: CTest runs tests side by side, and
        // other builds on the machine may run the same test.
        folder_ = fs::temp_directory_path() /
                  ("scenefile_text_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                   "_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (folder_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    fs::path folder_;
};

TEST_F(SceneFileTextTest, AnEmptyFileIsNoDocument) {
    const std::string path = Write("empty.json", "");
    EXPECT_EQ(ErrorReading(path), path + ": at line 1, column 1 (byte 1): expected valid JSON");
}

// A folder is named as one, with either form of its path.
TEST_F(SceneFileTextTest, AFolderIsNoDocument) {
    for (const std::string& path : {folder_.string(), folder_.string() + "/", (folder_ / ".").string()})
        EXPECT_EQ(ErrorReading(path), path + ": is a folder, not a scene file");
}

TEST_F(SceneFileTextTest, AFileEndingInTheMiddleNamesItsLastByte) {
    const std::string path = Write("cut.json", R"({"format": "tavrel-host-scene", "version": 1, "objects": [{"vertices": [[0,0)");
    EXPECT_EQ(ErrorReading(path), path + ": at line 1, column 77 (byte 77): expected valid JSON");
}

// More than one block through a pipe: the error's place is the text's end,
// so every byte was read.
TEST_F(SceneFileTextTest, APipeIsReadToItsEnd) {
    const std::string path = (folder_ / "scene.pipe").string();
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    const std::string text = "{\"format\": " + std::string(300000, ' ');
    std::thread writer([&] { std::ofstream(path, std::ios::binary) << text; });
    const std::string error = ErrorReading(path);
    writer.join();
    const std::string end = std::to_string(text.size() + 1);
    EXPECT_EQ(error, path + ": at line 1, column " + end + " (byte " + end + "): expected valid JSON");
}

// A mesh whose vertices run through several of the buffer's reads, with
// `last` as its final vertex.
std::string LongMeshScene(const std::string& last) {
    std::string vertices;
    for (int i = 0; i < 60000; ++i) vertices += "[" + std::to_string(i) + ", 0.5, -1.25],\n";
    return R"({"format": "tavrel-host-scene", "version": 1, "objects": [{"id": "m", "class": "mesh", "vertices": [)" +
           vertices + last + R"(]}], "nodes": [{"name": "A", "object": "m"}]})";
}

TEST_F(SceneFileTextTest, AFileLongerThanTheBufferReadsAsItsText) {
    const std::string text = LongMeshScene("[7, 8, 9]");
    ASSERT_GT(text.size(), std::size_t(1) << 20);
    std::unique_ptr<HostScene> fromFile, fromText;
    std::string error;
    ASSERT_TRUE(scenefile::ReadSceneFile(Write("long.json", text), fromFile, error)) << error;
    ASSERT_TRUE(scenefile::ReadSceneText(text, "long.json", fromText, error)) << error;
    const auto vertices = [](HostScene& scene) {
        INode* node = scene.FindNode("A");
        auto* tri = node ? dynamic_cast<TriObject*>(node->GetObjectRef()) : nullptr;
        return tri ? tri->mesh.verts : std::vector<Point3>();
    };
    const std::vector<Point3> read = vertices(*fromFile);
    ASSERT_EQ(read.size(), 60001u);
    EXPECT_EQ(read[59999], Point3(59999, 0.5f, -1.25f));
    EXPECT_EQ(read.back(), Point3(7, 8, 9));
    EXPECT_EQ(read, vertices(*fromText));
}

// A fault past the first reads gets the message the whole text gets.
TEST_F(SceneFileTextTest, AFaultFarIntoAFileIsNamedAsInItsText) {
    for (const char* last : {"[7, 8]", "[7, 8, 9", "[7, 8, \"9\"]"}) {
        const std::string text = LongMeshScene(last);
        std::unique_ptr<HostScene> scene;
        std::string expected;
        EXPECT_FALSE(scenefile::ReadSceneText(text, "long.json", scene, expected));
        const std::string path = Write("long.json", text);
        EXPECT_EQ(ErrorReading(path), path + expected.substr(std::string("long.json").size())) << last;
    }
}

// A file is read by a faster reader than a text is; both give the same
// scene, or the same message.
struct FileAndText {
    const char* what;
    std::string text;
    // Whether it is a scene; a fault is refused by both readers alike.
    bool reads;
};

void PrintTo(const FileAndText& c, std::ostream* out) { *out << c.what; }

std::string SceneWith(const std::string& vertices, const std::string& nodeName = "A",
                      const std::string& rest = "") {
    return R"({"format": "tavrel-host-scene", "version": 1, "objects": [{"id": "m", "class": "mesh", "vertices": )" +
           vertices + R"(, "faces": [[0, 1, 2, 4294967295, 7]]}], "nodes": [{"name": ")" + nodeName +
           R"(", "object": "m"}])" + rest + "}";
}

// text followed by blanks to size bytes.
std::string PaddedTo(const std::string& text, std::size_t size) { return text + std::string(size - text.size(), ' '); }

class SceneFileReadersTest : public SceneFileTextTest, public ::testing::WithParamInterface<FileAndText> {};

TEST_P(SceneFileReadersTest, AFileReadsAsItsText) {
    const FileAndText& c = GetParam();
    const std::string path = Write("scene.json", c.text);
    std::unique_ptr<HostScene> fromFile, fromText;
    std::string fileError, textError;
    const bool fileRead = scenefile::ReadSceneFile(path, fromFile, fileError);
    const bool textRead = scenefile::ReadSceneText(c.text, path, fromText, textError);
    EXPECT_EQ(fileRead, c.reads) << fileError;
    ASSERT_EQ(fileRead, textRead) << fileError << textError;
    EXPECT_EQ(fileError, textError);
    if (fileRead) {
        EXPECT_EQ(scenefile::SceneText(*fromFile), scenefile::SceneText(*fromText));
    }
}

// The parser would stop at a NUL as at the text's end; the fault is named
// at the NUL, as text after the document is.
TEST_F(SceneFileTextTest, ANulAfterTheDocumentIsRefusedAtTheNul) {
    const std::string document = SceneWith("[[0,0,0],[1,0,0],[0,1,0]]");
    const std::string path = Write("nul.json", document + std::string(1, '\0') + "{}");
    const std::string at = std::to_string(document.size() + 1);
    EXPECT_EQ(ErrorReading(path), path + ": at line 1, column " + at + " (byte " + at + "): expected valid JSON");
}

INSTANTIATE_TEST_SUITE_P(
    Documents, SceneFileReadersTest,
    ::testing::Values(
        FileAndText{"integers_and_floats",
                    SceneWith(R"([[-1,2.5,1e-3],[18446744073709551615,0,-0],[1E2,3.4e38,-9223372036854775808]])"), true},
        FileAndText{"doubles_that_need_every_digit",
                    SceneWith("[[0.1,1.0000000596046448,1.0000000596046449],[2.2250738585072011e-308,4.9e-324,"
                              "1e-400],[18446744073709551616,-9223372036854775809,123456789012345678901234567890]]"), true},
        FileAndText{"escapes_and_characters",
                    SceneWith("[[0,0,0],[1,0,0],[0,1,0]]", R"(A\u00e9\ud83d\ude00 \"\\\/\b\f\n\r\t \u00e9 )"), true},
        FileAndText{"blanks_of_every_kind", "\t\r\n " + Replaced(SceneWith("[[0,0,0],[1,0,0],[0,1,0]]"), ", ", "\r\n\t ,\n"), true},
        FileAndText{"repeated_member",
                    SceneWith("[[0,0,0],[1,0,0],[0,1,0]]", "A", R"(, "nodes": [{"name": "B", "object": "m"}])"), true},
        FileAndText{"byte_order_mark", "\xEF\xBB\xBF" + SceneWith("[[0,0,0],[1,0,0],[0,1,0]]"), true},
        // Faults, each named as in the text.
        FileAndText{"nul_after_the_document", SceneWith("[[0,0,0],[1,0,0],[0,1,0]]") + std::string(1, '\0') + "x", false},
        FileAndText{"nul_closing_the_file", SceneWith("[[0,0,0],[1,0,0],[0,1,0]]") + std::string(1, '\0'), false},
        FileAndText{"nul_after_a_long_document", LongMeshScene("[7, 8, 9]") + std::string(1, '\0') + "x", false},
        // The NUL begins the second of the reader's 256 KiB reads.
        FileAndText{"nul_where_a_read_begins", PaddedTo(SceneWith("[[0,0,0],[1,0,0],[0,1,0]]"), 256 << 10) +
                                                   std::string(1, '\0') + "x", false},
        FileAndText{"nul_in_a_name", SceneWith("[[0,0,0],[1,0,0],[0,1,0]]", std::string("A\0B", 3)), false},
        FileAndText{"bytes_that_are_no_utf8", SceneWith("[[0,0,0],[1,0,0],[0,1,0]]", "A\xFF\xFE"), false},
        FileAndText{"control_character_in_a_name", SceneWith("[[0,0,0],[1,0,0],[0,1,0]]", "A\tB"), false},
        FileAndText{"text_after_the_document", SceneWith("[[0,0,0],[1,0,0],[0,1,0]]") + "]", false},
        FileAndText{"number_beyond_a_double", SceneWith("[[0,0,1e400],[1,0,0],[0,1,0]]"), false},
        FileAndText{"coordinate_beyond_a_float", SceneWith("[[0,0,3.5e38],[1,0,0],[0,1,0]]"), false},
        FileAndText{"leading_zero", SceneWith("[[0,0,01],[1,0,0],[0,1,0]]"), false},
        FileAndText{"comment", SceneWith("[[0,0,0],[1,0,0],[0,1,0]] /* c */"), false},
        FileAndText{"deep_nesting", SceneWith(std::string(20000, '[') + std::string(20000, ']')), false},
        FileAndText{"cut_short", SceneWith("[[0,0,0],[1,0,0],[0,1,0]]").substr(0, 120), false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

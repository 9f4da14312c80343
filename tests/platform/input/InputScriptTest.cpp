/*
 * Checks the text format of input scripts and what the runners do with a script file. The parser
 * tests hand strings to parseInputScript and read a result that holds either a script or an error
 * text. The runner tests write a file into the temporary folder, put its path in HeadlessOptions,
 * and judge the return value and the text on the streams. The file has to be complete before the
 * runner is called, because only the path is passed on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/app/app.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/scene/scene.h"

namespace eng::test {
namespace {

// Two lines share poll 3, so equal poll numbers are accepted; only going back is refused. A #
// starts a comment on its own line or after an action, and coordinates may have fractions.
TEST(InputScript, ReadsTouchesKeysCommentsAndBlankLines) {
    InputScriptResult r = parseInputScript(
        "# a tap on the centre, then a held key\n"
        "\n"
        "0 press 1 640 360\n"
        "2 move 1 650.5 360   # sliding\n"
        "3 release 1 650.5 360\n"
        "3 keydown Space\n"
        "5 keyup Space\n");
    ASSERT_TRUE(r.script) << r.error;
    EXPECT_TRUE(r.error.empty());
}

TEST(InputScript, BadLinesAreRefusedWithTheirNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 press 1 640\n", "line 1"},
        {"0 press 1 640 360\nfoo press 1 2 3\n", "line 2"},
        {"0 jump 1 2 3\n", "unknown action"},
        {"0 keydown Spacebar\n", "unknown key"},
        {"5 press 1 1 1\n4 release 1 1 1\n", "go back"},
        {"-1 press 1 1 1\n", "out of range"},
        {"0 press 1 nan 1\n", "line 1"},
        {"0 press 120 1 1\n", "bad finger"},
        {"0 press 1 1 1 extra\n", "unexpected"},
    };
    for (const auto& [text, why] : cases) {
        InputScriptResult r = parseInputScript(text);
        EXPECT_FALSE(r.script) << text;
        EXPECT_NE(r.error.find(why), std::string::npos) << r.error;
    }
}

TEST(InputScript, KeyNamesFollowTheKeyTable) {
    Key k = Key::None;
    EXPECT_TRUE(keyFromName("Escape", k));
    EXPECT_EQ(k, Key::Escape);
    EXPECT_TRUE(keyFromName("W", k));
    EXPECT_EQ(k, Key::W);
    EXPECT_TRUE(keyFromName("Num9", k));
    EXPECT_EQ(k, Key::Num9);
    // "None" is refused as a name even though Key::None exists as a value. Names are also
    // case-sensitive: "W" was found above, "w" is not.
    EXPECT_FALSE(keyFromName("None", k));
    EXPECT_FALSE(keyFromName("w", k));
}

// The runner replays a script file: the touch reaches the input layer on the frame it names.
TEST(InputScript, TheHeadlessRunnerReplaysAFile) {
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-input-script.txt").string();
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the runner opens it.
    std::ofstream(path) << "3 press 1 100 200\n6 release 1 100 200\n";
    HeadlessOptions o;
    o.headless = true;
    o.frames = 8;
    o.script = path;
    // Static because a local class such as Watcher cannot use automatic variables of the function
    // around it. The separate assignment below resets it when the test is repeated in one process,
    // where a static initialiser would not run again.
    static int64_t firstTouchFrame;
    firstTouchFrame = -1;
    struct Watcher : Component {
        void update() override {
            if (Input::touchCount() > 0 && firstTouchFrame < 0) firstTouchFrame = Time::frameCount();
        }
    };
    std::ostringstream out;
    int rc = runHeadless(
        o, [&](Engine&) { GameObject::create("watcher")->addComponent<Watcher>(); }, out);
    EXPECT_EQ(rc, 0) << out.str();
    // Polls count from 0 in the first frame, so the press of poll 3 is seen in frame 4.
    EXPECT_EQ(firstTouchFrame, 4);

    // With three arguments the runner reports failures on the same stream as its summary. The
    // return value is 2 both for a file that cannot be read and for one that cannot be parsed.
    o.script = path + ".missing";
    std::ostringstream missing;
    EXPECT_EQ(runHeadless(o, nullptr, missing), 2);
    EXPECT_NE(missing.str().find("cannot read"), std::string::npos);
    // Opening the path again truncates it, so the earlier good script is gone. The new line lacks
    // its y coordinate.
    std::ofstream(path) << "3 press 1 100\n";
    o.script = path;
    std::ostringstream bad;
    EXPECT_EQ(runHeadless(o, nullptr, bad), 2);
    EXPECT_NE(bad.str().find("line 1"), std::string::npos);
}

TEST(InputScript, AScriptThatCannotBeUsedIsOneLineOnTheErrorStream) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ruckmill-script-folder";
    std::filesystem::create_directories(dir);
    std::string bad = (std::filesystem::temp_directory_path() / "ruckmill-not-a-script.txt").string();
    std::ofstream(bad) << "0 wave 1 2 3\n";
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {dir.string(), "it is a folder"},
        {dir.string() + "/missing.txt", "no such file"},
        {bad, "unknown action"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        HeadlessOptions o;
        o.headless = true;
        o.frames = 3;
        o.script = c.path;
        // Separate streams show that the failure goes to the error stream alone, while the summary
        // stream stays empty.
        std::ostringstream out, err;
        EXPECT_EQ(runHeadless(o, nullptr, out, err), 2);
        EXPECT_EQ(out.str(), "") << "no summary for a run that never started";
        const std::string line = err.str();
        // Counting newlines proves that the message is a single finished line; it must also name
        // the path and the reason.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        EXPECT_NE(line.find(c.path), std::string::npos) << line;
        EXPECT_NE(line.find(c.says), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace eng::test

namespace eng::test {
namespace {

TEST(InputScript, TheWindowRunnerRefusesABadScriptBeforeItStarts) {
    std::string path = (std::filesystem::temp_directory_path() / "ruckmill-bad-script.txt").string();
    std::ofstream(path) << "0 wave 1 2 3\n";
    HeadlessOptions o;
    o.script = path;
    std::ostringstream out;
    EXPECT_FALSE(installInputScript(o, out));
    EXPECT_NE(out.str().find("unknown action"), std::string::npos);
    // With no path set there is nothing to install, and that counts as success.
    o.script.clear();
    EXPECT_TRUE(installInputScript(o, out));
}

}  // namespace
}  // namespace eng::test

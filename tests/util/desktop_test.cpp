/*
 * Checks how file names and addresses are handed to the desktop, and how a window of the program
 * is found by its title. No outside program starts: the fixture registers a recording object as
 * Qt's handler for four schemes, so that what ExecuteFile passes to QDesktopServices ends up in a
 * list of URLs. The handlers are removed again after each test, before the recorder they point to
 * is destroyed.
 */
#include "util/desktop.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QObject>
#include <QUrl>
#include <QWindow>

#include <string>
#include <vector>

namespace zob {
namespace {

// Qt allows one application object per process and keeps referring to argc and argv, so all of
// them are static and outlive the call.
QGuiApplication& application() {
    static int argc = 1;
    static char name[] = "test_model_qt";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);
    return app;
}

} // namespace

// Takes the place of the desktop's programs: records every address it is asked to open.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    std::vector<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.push_back(url); }
};

namespace {

class Desktop : public testing::Test {
protected:
    void SetUp() override {
        application();
        // Qt calls the handler by the slot's name, which is why the recorder needs Q_OBJECT and a
        // slot called open.
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(scheme, &opened, "open");
    }
    void TearDown() override {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    OpenedUrls opened;
};

TEST_F(Desktop, FilesAndAddressesAreHandedOverWhole) {
    ASSERT_TRUE(ExecuteFile("/data/rapport; rm -rf ~ $(x).pdf"));
    // A relative name is joined to the folder given as the second argument; without one, as for
    // help.pdf below, the current folder counts.
    ASSERT_TRUE(ExecuteFile("plan met spaties.pdf", "/data/project"));
    ASSERT_TRUE(ExecuteFile("https://example.org/download?v=1&x=2"));
    // A URL parser could take the drive letter for a scheme; the name must still arrive as a local
    // file.
    ASSERT_TRUE(ExecuteFile("C:\\data\\check1.txt", ""));
    ASSERT_EQ(opened.urls.size(), 4u);

    EXPECT_EQ(opened.urls[0].toLocalFile(), "/data/rapport; rm -rf ~ $(x).pdf");
    EXPECT_EQ(opened.urls[1].toLocalFile(), "/data/project/plan met spaties.pdf");
    EXPECT_EQ(opened.urls[2].toString(), "https://example.org/download?v=1&x=2");
    EXPECT_TRUE(opened.urls[3].isLocalFile());
    ASSERT_TRUE(ExecuteFile("help.pdf"));
    EXPECT_EQ(opened.urls[4].toLocalFile(), QDir::current().absoluteFilePath("help.pdf"));
    EXPECT_FALSE(ExecuteFile(""));
}

TEST_F(Desktop, OtherSchemesAreTakenAsFileNames) {
    // The colon makes this look like a URL, but it must be opened as a file of that name.
    ASSERT_TRUE(ExecuteFile("javascript:alert(1)"));
    ASSERT_EQ(opened.urls.size(), 1u);
    EXPECT_TRUE(opened.urls[0].isLocalFile());
}

TEST_F(Desktop, FindsOnlyItsOwnWindowByTitle) {
    QWindow main;
    main.setTitle("Zobrelin - plan.zbr");
    // Makes the platform window without showing it.
    main.create();
    // Part of the title is enough, and case does not matter.
    EXPECT_EQ(GetWHandle("zobrelin"), &main);
    EXPECT_EQ(GetWHandle("PLAN"), &main);
    EXPECT_EQ(GetWHandle("other program"), nullptr);
}

} // namespace
} // namespace zob

#include "desktop_test.moc"

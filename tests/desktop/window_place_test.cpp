// A box keeps its place when it is mapped anew, as the game does to bring it to the front where
// the window manager only marks it urgent: run under openbox, and under metacity, which puts a
// withdrawn window where its frame was, a title bar higher, and would lift the box each time.
#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include "desktop/x11.h"
#include "tests/desktop/desktop.h"
#include "tests/gui/modal_driver.h"
#include "tests/support/temp_working_dir.h"
#include "ui/duplinag.h"
#include "widgets/dialog_window.h"

namespace {

// Counts the times the X server maps one window; the window manager places a window before it
// maps it.
class MapCount : public QAbstractNativeEventFilter {
public:
    explicit MapCount(unsigned long id) : id_(id) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~MapCount() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (eventType == "xcb_generic_event_t" && (event->response_type & 0x7F) == XCB_MAP_NOTIFY &&
            static_cast<const xcb_map_notify_event_t*>(message)->window == id_) {
            ++count;
        }
        return false;
    }

    int count = 0;

private:
    unsigned long id_;
};

TEST(BoxMappedAnew, TwiceStaysCentred) {
    const TempWorkingDir folder;
    OnNextModal(
        [](QWidget* box) {
            const XDesktop& desktop = Desktop();
            const unsigned long id = box->winId();
            ASSERT_TRUE(
                XDesktop::WaitUntil([&] { return desktop.WindowState(id) == "Normal"; }, 10000));
            MapCount maps(id);
            for (int mapping = 0; mapping <= 2; ++mapping) {
                const int mappedBefore = mapping > 0 ? maps.count : -1;
                if (mapping > 0) {
                    X11MapAnew(*box);
                }
                ASSERT_TRUE(XDesktop::WaitUntil(
                    [&] {
                        return maps.count > mappedBefore && desktop.WindowState(id) == "Normal";
                    },
                    10000))
                    << "not on the screen after mapping " << mapping;
                QRect frame;
                EXPECT_TRUE(desktop.AwaitCentredFrame(id, 5000, &frame))
                    << "after mapping " << mapping << ": frame at " << frame.x() << "," << frame.y()
                    << " " << frame.width() << " x " << frame.height();
            }
            qobject_cast<DialogWindow*>(box)->closeDialog();
        },
        20000);
    DialogWindow::runModal<TForm2>(nullptr);
}

} // namespace

/*
 * Checks that every way of ending shown here (a click on Quit, which is Command2, Enter or keypad
 * Enter on it, or closing the window) ends the event loop with code 0, hides the form and raises
 * no report, even with a non-number in an entry box. The action is queued on a zero timer so that
 * it runs inside the loop that QApplication::exec starts, and a five-second watchdog ends a loop
 * that never stops.
 */
#include <QTimer>
#include <QWindow>

#include "window/tests/form1_fixture.h"

namespace {

// Passed through the data table as an int, since that is the column's type.
enum class Way { Click, Enter, KeypadEnter, Close };

}  // namespace

class EndTest : public QObject {
    Q_OBJECT

private slots:
    void quitAndClosingEndTheProgram_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("click on Quit") << int(Way::Click);
        QTest::newRow("Enter on Quit") << int(Way::Enter);
        QTest::newRow("keypad Enter on Quit") << int(Way::KeypadEnter);
        QTest::newRow("closing the window") << int(Way::Close);
    }
    void quitAndClosingEndTheProgram()
    {
        QFETCH(int, way);
        ShownForm shown;
        QVERIFY(shown.ready);
        // Whatever the boxes hold, nothing is asked.
        QVERIFY(shown.TypeEntries({"1", "2", "3", "4", "5", "6", "7", "word"}));
        auto* quit = shown.Find<QPushButton>("Command2");
        // Scheduled rather than done at once, because the quit needs the loop below to be running
        // for exec to return.
        QTimer::singleShot(0, [&] {
            switch (static_cast<Way>(way)) {
                case Way::Click:
                    QTest::mouseClick(quit, Qt::LeftButton);
                    break;
                case Way::Enter:
                    quit->setFocus();
                    QTest::keyClick(quit, Qt::Key_Return);
                    break;
                case Way::KeypadEnter:
                    quit->setFocus();
                    QTest::keyClick(quit, Qt::Key_Enter, Qt::KeypadModifier);
                    break;
                case Way::Close:
                    shown.form->windowHandle()->close();  // as the frame's close box does
                    break;
            }
        });
        // A program that does not end would leave the loop running; this ends it as a failure.
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        watchdog.start(5000);
        // A normal end returns 0; the watchdog's exit code 99 makes this comparison fail.
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!shown.form->isVisible());
        // "word" in cell 111 is never checked on the way out, so no report appears.
        QVERIFY(shown.reports.isEmpty());
    }
};

QTEST_MAIN(EndTest)
#include "end_test.moc"

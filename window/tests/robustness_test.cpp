/*
 * Stresses the form with a megabyte paste, with a total beyond float range and with thousands of
 * Runs. It checks that faults are reported without leaving stale results, and that resident memory
 * stays flat and the window keeps answering. ResidentKilobytes reads the VmRSS line of Linux's
 * /proc/self/status, and the memory limit applies only when kResidentMemoryMeansGrowth is true.
 * Before each test, init sets a US English locale so that expected numbers use decimal points.
 */
#include <QClipboard>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <QTimer>

#include "window/tests/form1_fixture.h"

namespace {

#ifdef __SANITIZE_ADDRESS__
// AddressSanitizer keeps freed memory in quarantine, so resident memory grows by design; its
// leak check at exit stands in.
constexpr bool kResidentMemoryMeansGrowth = false;
#else
// Without the sanitizer, resident growth is taken as a leak.
constexpr bool kResidentMemoryMeansGrowth = true;
#endif

// Resident memory of this process in kilobytes.
long ResidentKilobytes()
{
    // Where the file cannot be read, -1 makes the caller's before > 0 check fail.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    // Each line keeps its newline, so only the end of the file yields an empty array and stops the
    // loop.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // For a line such as "VmRSS:   5120 kB", mid(6) drops the tag, trimmed drops the padding,
        // and the first space-separated field gives 5120.
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

}  // namespace

class RobustnessTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void pastedMegabyteIsATypeMismatchAndStaysInItsBox()
    {
        ShownForm shown;
        QVERIFY(shown.TypeEntries(kTenToEighty));
        // 1 << 20 gives 1,048,576 sevens; the trailing 'x' appended to the clipboard keeps the
        // text from being a number.
        const QString megabyte(1 << 20, QLatin1Char('7'));
        QLineEdit* box011 = shown.EntryBoxBeside("011");
        // Selecting first makes the paste replace the typed entry instead of inserting into it.
        box011->selectAll();
        QApplication::clipboard()->setText(megabyte + QLatin1Char('x'));
        QTest::keyClick(box011, Qt::Key_V, Qt::ControlModifier);
        // The whole 1,048,577-character text is kept, with nothing cut.
        QCOMPARE(box011->text().size(), megabyte.size() + 1);

        shown.ClickRun();
        // The report quotes only the start of the entry, followed by an ellipsis.
        QCOMPARE(shown.reports,
                 QStringList{"Type mismatch: the entry for 011 "
                             "(\"7777777777777777777777777777777777777777...\") is not a number."});
        QCOMPARE(shown.Box("Text9(0)")->text(), QString());
        QCOMPARE(box011->text().size(), megabyte.size() + 1);
    }

    void eightHugeEntriesOverflowTheTotal()
    {
        ShownForm shown;
        // Each 1e38 fits in a float, whose maximum is about 3.4e38, but the eight add up to 8e38,
        // so only the total overflows.
        QVERIFY(shown.TypeEntries(QStringList(8, QStringLiteral("1e38"))));
        shown.ClickRun();
        QCOMPARE(shown.reports,
                 QStringList{
                     "Overflow: the total of the entries is beyond the single-precision range."});
        QCOMPARE(shown.Box("Text9(0)")->text(), QString());
        QCOMPARE(shown.Box("Text10(1)")->text(), QString());
        QCOMPARE(shown.Box("Text11(1)")->text(), QString());
    }

    void manyRunsKeepTheWindowResponsiveAndMemoryFlat()
    {
        ShownForm shown;
        QStringList wordIn000 = kTenToEighty;
        wordIn000[0] = "word";
        const auto runBoth = [&] {
            QVERIFY(shown.TypeEntries(wordIn000));
            shown.ClickRun();
            QVERIFY(shown.TypeEntries(kTenToEighty));
            shown.ClickRun();
        };
        // Repeated 200 times so that allocator warm-up does not count as growth.
        for (int i = 0; i < 200; ++i) runBoth();  // settle the allocators first
        const long before = ResidentKilobytes();
        QVERIFY(before > 0);
        for (int i = 0; i < 2000; ++i) runBoth();
        const long after = ResidentKilobytes();
        qInfo("resident memory: %ld kB, then %ld kB after 4000 more Runs", before, after);
        // Allows less than 2048 kB of growth over 4000 Runs; under AddressSanitizer the memory
        // check passes unconditionally.
        QVERIFY2(!kResidentMemoryMeansGrowth || after - before < 2048,
                 qPrintable(QStringLiteral("resident memory grew from %1 "
                                           "to %2 kB")
                                .arg(before)
                                .arg(after)));
        // Each pair of Runs reports once, for "word" in 000, so 200 + 2000 pairs give 2200
        // reports.
        QCOMPARE(shown.reports.size(), 2200);
        // The last Run of each pair uses the valid entries, so R shows its result.
        QCOMPARE(shown.Box("Text11(1)")->text(), QStringLiteral("-0.27"));

        // Still responsive: a timer fires and a key reaches the focused box at once.
        bool fired = false;
        QTimer::singleShot(0, [&fired] { fired = true; });
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(fired, 1000);
        QVERIFY(clock.elapsed() < 1000);
        QLineEdit* box000 = shown.EntryBoxBeside("000");
        box000->setFocus();
        QTest::keyClick(box000, Qt::Key_End);
        QTest::keyClicks(box000, "5");
        // End puts the cursor after "10", so the typed 5 makes "105".
        QCOMPARE(box000->text(), QStringLiteral("105"));
    }
};

QTEST_MAIN(RobustnessTest)
#include "robustness_test.moc"

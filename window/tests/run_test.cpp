#include <QLocale>
#include <QMessageBox>
#include <QTimer>

#include "window/tests/form1_fixture.h"

namespace {

QStringList Results(const ShownForm& shown)
{
    return {shown.Box("Text9(0)")->text(), shown.Box("Text10(1)")->text(),
            shown.Box("Text11(1)")->text()};
}

QStringList EntryTexts(const ShownForm& shown)
{
    QStringList texts;
    for (int cell = 0; cell < 8; ++cell) {
        texts << shown.EntryBoxBeside(QString::number(cell, 2).rightJustified(3, '0'))->text();
    }
    return texts;
}

// Types into the result boxes as a user may; a Run never reads them.
void TypeIntoResultBoxes(const ShownForm& shown, const QStringList& texts)
{
    const char* names[] = {"Text9(0)", "Text10(1)", "Text11(1)"};
    for (int i = 0; i < 3; ++i) QTest::keyClicks(shown.Box(names[i]), texts[i]);
}

}  // namespace

class RunTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void runShowsTheThreeResults_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("entries");  // cells 000 to 111
        QTest::addColumn<QStringList>("results");  // T, I, R
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        QTest::newRow("10 to 80") << english << kTenToEighty
                                  << QStringList{"-1.22", "0.95", "-0.27"};
        QTest::newRow("10 to 80, comma locale")
            << german << kTenToEighty << QStringList{"-1,22", "0,95", "-0,27"};
        // 2.5 against 5 gives T = H(1/3) bits; 25 against 5 would give H(1/6).
        QTest::newRow("2.5 and 5") << english << QStringList{"2.5", "", "", "", "", "", "", "5"}
                                   << QStringList{"918.3", "0", "918.3"};
        QTest::newRow("2,5 and 5, comma locale")
            << german << QStringList{"2,5", "", "", "", "", "", "", "5"}
            << QStringList{"918,3", "0", "918,3"};
        QTest::newRow("spaces and blanks")
            << english << QStringList{" 1 ", "   ", "", "", "", "", "", "1  "}
            << QStringList{"1000", "0", "1000"};
    }
    void runShowsTheThreeResults()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, entries);
        QFETCH(QStringList, results);
        QLocale::setDefault(locale);
        ShownForm shown;
        QVERIFY(shown.TypeEntries(entries));
        TypeIntoResultBoxes(shown, {"typed", "by", "hand"});
        shown.ClickRun();
        QCOMPARE(shown.reports, QStringList());
        QCOMPARE(Results(shown), results);
        QCOMPARE(EntryTexts(shown), entries);
    }

    void failedRunLeavesNoStaleResultAndFocusesTheFault_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("results");  // T, I and R from the report on
        QTest::addColumn<QString>("focus");        // after the report
        QStringList typo111 = kTenToEighty;
        typo111[7] = "8O";
        QTest::newRow("111 typed as 8O")
            << typo111 << "Type mismatch: the entry for 111 (\"8O\") is not a number."
            << QStringList{"", "", ""} << "Text4";
        // The first bad box in the order of reading, 100 before 000, is the one named.
        QStringList words = kTenToEighty;
        words[0] = "word";
        words[4] = "fifty";
        QTest::newRow("words in 000 and 100")
            << words << "Type mismatch: the entry for 100 (\"fifty\") is not a number."
            << QStringList{"", "", ""} << "Text5";
        QStringList huge010 = kTenToEighty;
        huge010[2] = " 1E39";
        QTest::newRow("1E39 in 010")
            << huge010
            << "Overflow: the entry for 010 (\" 1E39\") is beyond the single-precision range."
            << QStringList{"", "", ""} << "Text6";
        QTest::newRow("all empty")
            << QStringList(8, QString()) << "Division by zero: the entries add up to zero."
            << QStringList{"", "", ""} << "Command1";
        // The fit of this table keeps changing: this Run wrote T, not I and R.
        QTest::newRow("fit never converges")
            << QStringList{"1", "-3", "-7", "-6", "-8", "-2", "-7", "6"}
            << "The fit did not converge in 10000000 passes." << QStringList{"940.34", "", ""}
            << "Command1";
    }
    void failedRunLeavesNoStaleResultAndFocusesTheFault()
    {
        QFETCH(QStringList, entries);
        QFETCH(QString, message);
        QFETCH(QStringList, results);
        QFETCH(QString, focus);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        ShownForm shown;
        QVERIFY(shown.ready);
        QVERIFY(shown.TypeEntries(kTenToEighty));
        shown.ClickRun();
        QCOMPARE(Results(shown), (QStringList{"-1.22", "0.95", "-0.27"}));

        QVERIFY(shown.TypeEntries(entries));
        shown.ClickRun();
        QCOMPARE(shown.reports, QStringList{message});
        QCOMPARE(shown.reportWindows.value(0), shown.form.get());
        QCOMPARE(Results(shown), results);
        QCOMPARE(EntryTexts(shown), entries);
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        if (auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            QCOMPARE(box->selectedText(), box->text());
            // Typing replaces the whole fault.
            QTest::keyClicks(box, "80");
            QCOMPARE(box->text(), QStringLiteral("80"));
        }

        // The window is still there and the next Run works from the corrected entries.
        QVERIFY(shown.form->isVisible());
        QVERIFY(shown.TypeEntries(kTenToEighty));
        shown.ClickRun();
        QCOMPARE(shown.reports.size(), 1);
        QCOMPARE(Results(shown), (QStringList{"-1.22", "0.95", "-0.27"}));
    }

    // The one test of the real report: a modal message box, closed here by a timer, after
    // which the box it names has the focus.
    void defaultReportIsAModalMessageBox()
    {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        Form1 form;
        form.show();
        QApplication::setActiveWindow(&form);
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.findChild<QLineEdit*>("Text4")->setText("8O");
        QString shownText;
        bool modal = false;
        QTimer closer;
        closer.setInterval(20);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shownText = box->text();
                modal = box->isModal();
                box->done(QMessageBox::Ok);
            }
        });
        closer.start();
        QTest::mouseClick(form.findChild<QPushButton*>("Command1"), Qt::LeftButton);
        closer.stop();
        QCOMPARE(shownText,
                 QStringLiteral("Type mismatch: the entry for 111 (\"8O\") is not a number."));
        QVERIFY(modal);
        QVERIFY(form.isVisible());
        // The offscreen platform gives the activation back to no window, as a window manager
        // would to the window; the focus then returns to the window's focus widget.
        auto* box111 = form.findChild<QLineEdit*>("Text4");
        QCOMPARE(form.focusWidget(), box111);
        QApplication::setActiveWindow(&form);
        QTRY_COMPARE(QApplication::focusWidget(), box111);
        QCOMPARE(box111->selectedText(), QStringLiteral("8O"));
    }
};

QTEST_MAIN(RunTest)
#include "run_test.moc"

/*
 * Pastes clipboard texts into the box of cell 100 by Ctrl+V, Shift+Insert and the context menu. It
 * checks that a row of eight fills the eight entry boxes, while any other text changes that one
 * box just as a plain QLineEdit's paste would. AddWays turns each case into three data rows, one
 * for each way. PasteInto sends the keys, or opens the box's menu, finds Paste by its caption and
 * triggers it. Between tests, cleanup clears the clipboard.
 */
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>

#include "window/tests/form1_fixture.h"

namespace {

enum class Way { CtrlV, ShiftInsert, ContextMenu };

// Listed in the order of the eight boxes.
const QStringList kCellCodes = {"000", "001", "010", "011", "100", "101", "110", "111"};

QStringList EntryTexts(const ShownForm& shown)
{
    QStringList texts;
    for (const QString& code : kCellCodes) texts << shown.EntryBoxBeside(code)->text();
    return texts;
}

// The Paste of the box's context menu as the user finds it, by its caption; null if missing.
QAction* ContextMenuPaste(QLineEdit* box)
{
    // Sending a context-menu event makes the box's filter pop up the menu, which then becomes the
    // active popup.
    QContextMenuEvent event(QContextMenuEvent::Keyboard, box->rect().center(),
                            box->mapToGlobal(box->rect().center()));
    QApplication::sendEvent(box, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return nullptr;
    for (QAction* action : menu->actions()) {
        // Removing '&' drops the mnemonic marker, so a caption such as "&Paste" still matches.
        if (action->text().remove('&').startsWith("Paste")) return action;
    }
    return nullptr;
}

// Pastes the clipboard into box as the user would; false if the menu or its Paste is missing.
bool PasteInto(QLineEdit* box, Way way)
{
    box->setFocus();
    switch (way) {
        case Way::CtrlV:
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            return true;
        case Way::ShiftInsert:
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            return true;
        case Way::ContextMenu: {
            QAction* paste = ContextMenuPaste(box);
            // A missing or disabled Paste makes the caller's QVERIFY fail.
            if (paste == nullptr || !paste->isEnabled()) return false;
            // A click on an item triggers it and closes the menu; neither blocks.
            paste->trigger();
            // Closed here so that no popup stays open for later steps.
            QApplication::activePopupWidget()->close();
            return true;
        }
    }
    // Reached only for a value outside the three ways.
    return false;
}

void AddWays(const char* name, const QString& clipboard, const QStringList& entries)
{
    for (const auto& [way, wayName] :
         {std::pair{Way::CtrlV, "Ctrl+V"}, std::pair{Way::ShiftInsert, "Shift+Insert"},
          std::pair{Way::ContextMenu, "context menu"}}) {
        // Gives row names such as "a number, Ctrl+V".
        QTest::addRow("%s, %s", name, wayName) << static_cast<int>(way) << clipboard << entries;
    }
}

}  // namespace

class RowPasteTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { QApplication::clipboard()->clear(); }

    void pasteFillsTheEightBoxesOrTheOne_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QStringList>("entries");  // cells 000 to 111; empty when not a row
        // A trailing newline still counts as one row.
        AddWays("spreadsheet row", "10\t20\t30\t40\t50\t60\t70\t80\n", kTenToEighty);
        AddWays("spreadsheet column", "10\r\n20\r\n30\r\n40\r\n50\r\n60\r\n70\r\n80\r\n",
                kTenToEighty);
        // Semicolon-separated fields land as typed, including "1,5", a space and an empty field.
        AddWays("semicolons, fields as typed", "1,5; ;;x;5;6;7;8",
                {"1,5", " ", "", "x", "5", "6", "7", "8"});
        // Here a leading 2001 is dropped and the row still fills the boxes, whereas the "nine
        // values" case below, which leads with 5, is not a row.
        AddWays("a year and eight values", "2001\t10\t20\t30\t40\t50\t60\t70\t80\r\n",
                kTenToEighty);
        AddWays("eight values between spaces", "10 20  30 40 50 60 70   80", kTenToEighty);
        AddWays("nine values", "5\t10\t20\t30\t40\t50\t60\t70\t80", {});
        AddWays("a number", "42", {});
        AddWays("seven fields", "10\t20\t30\t40\t50\t60\t70", {});
        AddWays("a block of two rows", "10\t20\t30\t40\n50\t60\t70\t80", {});
        AddWays("nine lines", "1\n2\n3\n4\n5\n6\n7\n8\n9", {});
    }
    void pasteFillsTheEightBoxesOrTheOne()
    {
        QFETCH(int, way);
        QFETCH(QString, clipboard);
        QFETCH(QStringList, entries);
        const QStringList typed = {"1", "2", "3", "4", "5", "6", "7", "8"};
        ShownForm shown;
        QVERIFY(shown.TypeEntries(typed));
        // Text typed into T checks that a paste never touches the result boxes.
        QTest::keyClicks(shown.Box("Text9(0)"), "typed");
        QApplication::clipboard()->setText(clipboard);

        // Into the box of cell 100, over part of its text.
        QLineEdit* box = shown.EntryBoxBeside("100");
        box->setText("12345");
        // Selects "23" in "12345", so a plain paste replaces just those two characters.
        box->setSelection(1, 2);
        QVERIFY(PasteInto(box, static_cast<Way>(way)));

        if (entries.isEmpty()) {
            // Not a row: the box does what a plain box does with the same paste.
            QLineEdit plain("12345");
            plain.setSelection(1, 2);
            plain.paste();
            // Guards against a case that would pass because the paste changed nothing.
            QVERIFY(plain.text() != "12345");
            entries = typed;
            entries[4] = plain.text();
        }
        QCOMPARE(EntryTexts(shown), entries);
        QCOMPARE(shown.Box("Text9(0)")->text(), QStringLiteral("typed"));
        // Only a full paste of 10 to 80 is run, to show the pasted fields are read as numbers.
        if (entries == kTenToEighty) {
            shown.ClickRun();
            QCOMPARE(shown.Box("Text11(1)")->text(), QStringLiteral("-0.27"));
        }
    }

    // Each box takes its field as an edit of its own, which its undo takes back.
    void undoInABoxGivesBackItsText()
    {
        ShownForm shown;
        QVERIFY(shown.TypeEntries({"1", "2", "3", "4", "5", "6", "7", "8"}));
        QApplication::clipboard()->setText("10\t20\t30\t40\t50\t60\t70\t80");
        QVERIFY(PasteInto(shown.EntryBoxBeside("000"), Way::CtrlV));
        QCOMPARE(EntryTexts(shown), kTenToEighty);

        QLineEdit* box = shown.EntryBoxBeside("110");
        box->setFocus();
        // The undo affects box 110 only, taking it back to its typed 7.
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("7"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("70"));
        // Boxes 000 to 101 keep their pasted fields after the undo and redo in 110.
        QCOMPARE(EntryTexts(shown).mid(0, 6), kTenToEighty.mid(0, 6));
    }
};

QTEST_MAIN(RowPasteTest)
#include "row_paste_test.moc"

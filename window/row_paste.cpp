#include "window/row_paste.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include "measures/pasted_row.h"
#include "window/window_boxes.h"

RowPaste::RowPaste(QWidget& window) : QObject(&window), boxes_(EntryBoxes(window))
{
    for (QLineEdit* box : boxes_) box->installEventFilter(this);
}

bool RowPaste::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on the entry boxes only.
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) return false;
    if (event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        // Any other text goes on to the box's own paste.
        return PasteRow();
    }
    if (event->type() == QEvent::ContextMenu) {
        ShowContextMenu(box, *static_cast<QContextMenuEvent*>(event));
        return true;
    }
    return false;
}

bool RowPaste::PasteRow()
{
    const auto row = measures::SplitPastedRow(QApplication::clipboard()->text().toStdString());
    if (!row) return false;
    for (std::size_t cell = 0; cell < boxes_.size(); ++cell) {
        // Replacing by insert rather than setText keeps each box's undo history.
        boxes_[cell]->selectAll();
        boxes_[cell]->insert(QString::fromStdString((*row)[cell]));
    }
    return true;
}

void RowPaste::Paste(QLineEdit* box)
{
    if (!PasteRow()) box->paste();
}

// The box's own menu, whose Paste goes through Paste. QLineEdit connects that action to its
// paste slot by name, so it is found, and let go, by the same name.
void RowPaste::ShowContextMenu(QLineEdit* box, const QContextMenuEvent& event)
{
    QMenu* menu = box->createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (QObject::disconnect(action, SIGNAL(triggered()), box, SLOT(paste()))) {
            connect(action, &QAction::triggered, box, [this, box] { Paste(box); });
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event.globalPos());
}

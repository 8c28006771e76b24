#pragma once

#include <QObject>
#include <array>

class QContextMenuEvent;
class QLineEdit;
class QWidget;

// Lets a spreadsheet row or column of eight cells, pasted into any entry box by Ctrl+V,
// Shift+Insert or the context menu, fill the eight entry boxes in the order 000 to 111.
// Any other text pastes into the one box as usual.
class RowPaste : public QObject {
    Q_OBJECT

public:
    // Watches the entry boxes of window, whose child it becomes.
    explicit RowPaste(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool PasteRow();             // false, and nothing changed, when the clipboard holds no row
    void Paste(QLineEdit* box);  // the row, or else the clipboard into box
    void ShowContextMenu(QLineEdit* box, const QContextMenuEvent& event);

    std::array<QLineEdit*, 8> boxes_{};  // cells 000 to 111
};

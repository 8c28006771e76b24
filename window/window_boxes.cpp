/*
 * Binds a window's named line edits to the measures::Boxes interface. The constructor looks up
 * every entry and result box once by object name. Entry texts are then read by cell code, and
 * result texts are written by measure. Each write is recorded so that EmptyResultsNotWritten can
 * clear the rest.
 */
#include "window/window_boxes.h"

#include <QLineEdit>
#include <QString>
#include <stdexcept>

namespace {

QLineEdit* FindBox(const QWidget& window, const char* name)
{
    auto* box = window.findChild<QLineEdit*>(QString::fromLatin1(name));
    // A missing name throws instead of returning null, so construction fails when the window lacks
    // a box.
    if (box == nullptr) throw std::logic_error(std::string("no box named ") + name);
    return box;
}

}  // namespace

std::array<QLineEdit*, 8> EntryBoxes(const QWidget& window)
{
    std::array<QLineEdit*, 8> boxes{};
    for (std::size_t i = 0; i < boxes.size(); ++i)
        boxes[i] = FindBox(window, kEntryBoxNames[i].box);
    return boxes;
}

WindowBoxes::WindowBoxes(const QWidget& window) : entries_(EntryBoxes(window))
{
    for (std::size_t i = 0; i < results_.size(); ++i) {
        // Slots are indexed by the measure's value, not by table order.
        results_[static_cast<int>(kResultBoxNames[i].measure)] =
            FindBox(window, kResultBoxNames[i].box);
    }
}

QLineEdit* WindowBoxes::EntryBox(std::string_view cellCode) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // Linear search over the eight names; an unknown code falls through to the throw.
        if (cellCode == kEntryBoxNames[i].cellCode) return entries_[i];
    }
    throw std::logic_error("no entry box for cell " + std::string(cellCode));
}

std::string WindowBoxes::EntryBoxText(std::string_view cellCode)
{
    return EntryBox(cellCode)->text().toStdString();
}

void WindowBoxes::SetResultBoxText(measures::Measure measure, std::string_view text)
{
    results_[static_cast<int>(measure)]->setText(
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    // Marks this measure so EmptyResultsNotWritten keeps its text.
    written_[static_cast<int>(measure)] = true;
}

void WindowBoxes::EmptyResultsNotWritten()
{
    for (std::size_t i = 0; i < results_.size(); ++i) {
        if (!written_[i]) results_[i]->clear();
    }
}

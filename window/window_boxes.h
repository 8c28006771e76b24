#pragma once

#include <array>
#include <string>
#include <string_view>

#include "measures/measures.h"
#include "window/box_names.h"

class QLineEdit;
class QWidget;

// The entry boxes of window in the order of kEntryBoxNames, cells 000 to 111.
std::array<QLineEdit*, 8> EntryBoxes(const QWidget& window);

// Gives the Run its two operations over the boxes of a window; texts cross as UTF-8.
class WindowBoxes : public measures::Boxes {
public:
    explicit WindowBoxes(const QWidget& window);

    std::string EntryBoxText(std::string_view cellCode) override;
    void SetResultBoxText(measures::Measure measure, std::string_view text) override;

    QLineEdit* EntryBox(std::string_view cellCode) const;
    // After a failed Run: empties the result boxes that it did not reach.
    void EmptyResultsNotWritten();

private:
    std::array<QLineEdit*, 8> entries_;    // in the order of kEntryBoxNames
    std::array<QLineEdit*, 3> results_{};  // T, I, R
    std::array<bool, 3> written_{};        // T, I, R, by this Run
};

#include "scan/gui/StatusLine.h"

#include "common/gui/DisplayText.h"

#include <QLabel>

namespace shelfmap {

void StatusLine::ShowStatus(const std::string& text) {
    latest_ = text;  // converted only when painted
    ++shown_;
    pending_ = true;
    if (!sincePaint_.isValid() || sincePaint_.elapsed() >= kRepaintInterval) Flush();
}

void StatusLine::Flush() {
    if (!pending_) return;
    pending_ = false;
    sincePaint_.start();
    if (label_ == nullptr) return;
    label_->setText(DisplayText(latest_));
    label_->repaint();
    ++paints_;
}

} // namespace shelfmap

/*
 * Routes boxes and beeps to one replaceable service, with a built-in fallback that prints.
 */
#include "common/MessageBox.h"

#include <cstdio>

namespace shelfmap {
namespace {
// Without a display the boxes go to standard error, and a question is refused.
class StderrMessages final : public MessageService {
public:
    int ShowMessage(OwnerWindow, const std::string& text, const std::string& caption,
                    unsigned style) override {
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
        return SafeAnswer(style);
    }
    void Beep() override {}
};

StderrMessages g_fallback;
// Not owned: an installed service must stay alive until it is replaced.
MessageService* g_service = nullptr;
} // namespace

int SafeAnswer(unsigned style) {
    // Icon and modality bits are masked off first: MB_YESNO | MB_ICONQUESTION is 0x24, leaving 4,
    // hence IDNO.
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL:
        return IDCANCEL;
    case MB_YESNO:
        return IDNO;
    case MB_ABORTRETRYIGNORE:
        return IDABORT;
    default:
        return IDOK;
    }
}

MessageService& Messages() {
    return g_service != nullptr ? *g_service : g_fallback;
}

// Returns nullptr if the fallback was active; passing that back later restores it.
MessageService* SetMessageService(MessageService* service) {
    MessageService* old = g_service;
    g_service = service;
    return old;
}

} // namespace shelfmap

#pragma once
// The program's message boxes on Qt: a MessageService that shows a QMessageBox with the buttons and
// icon the Windows style bits ask for and answers the Windows id of the button pressed. The frame
// installs it with SetMessageService at start.

#include "common/MessageBox.h"

namespace shelfmap {

class QtMessageService : public MessageService {
public:
    int ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption,
                    unsigned style) override;
    void Beep() override;
};

} // namespace shelfmap

#pragma once
// Every message box and every beep of the program goes through one MessageService. The GUI
// installs the Qt message box; tests install a scripted responder that records each box and
// beep and answers from a queue. Button ids and style bits keep the values of the Windows
// message box, because the program's logic is written in them.

#include <string>

namespace shelfmap {

// Buttons pressed (results).
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Style bits: buttons (low nibble), icon, modality.
constexpr unsigned MB_OK = 0x0000;
constexpr unsigned MB_OKCANCEL = 0x0001;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x0002;
constexpr unsigned MB_YESNOCANCEL = 0x0003;
constexpr unsigned MB_YESNO = 0x0004;
constexpr unsigned MB_RETRYCANCEL = 0x0005;
constexpr unsigned MB_TYPEMASK = 0x000F;
constexpr unsigned MB_ICONSTOP = 0x0010;
constexpr unsigned MB_ICONHAND = MB_ICONSTOP;
constexpr unsigned MB_ICONQUESTION = 0x0020;
constexpr unsigned MB_ICONEXCLAMATION = 0x0030;
constexpr unsigned MB_ICONINFORMATION = 0x0040;
constexpr unsigned MB_ICONMASK = 0x00F0;
constexpr unsigned MB_APPLMODAL = 0x0000;
constexpr unsigned MB_SYSTEMMODAL = 0x1000;
constexpr unsigned MB_TASKMODAL = 0x2000;

// The window a box belongs to; opaque to the core (the GUI passes its QWidget*). nullptr means
// no owner.
using OwnerWindow = void*;

class MessageService {
public:
    virtual ~MessageService() = default;
    virtual int ShowMessage(OwnerWindow owner, const std::string& text, const std::string& caption,
                            unsigned style) = 0;
    virtual void Beep() = 0;
};

// The button of a box that agrees to nothing: No, Cancel or Abort for a question, OK for a
// message. What a box answers when nobody is there to read it.
int SafeAnswer(unsigned style);

// The installed service. Without one, boxes go to standard error and answer SafeAnswer (nobody
// read the question, so nobody agreed), and beeps are silent.
MessageService& Messages();
// Installs a service (nullptr restores the standard-error fallback). Returns the previous one.
MessageService* SetMessageService(MessageService* service);

} // namespace shelfmap

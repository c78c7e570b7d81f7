#pragma once
// The start of volmpcat: the look bundle, the settings, the frame with its catalog window, and
// the catalog named on the command line.

#include <QString>
#include <QStringList>

#include <memory>

class QApplication;

namespace shelfmap {

class MainFrame;

// Everything the program installs before its first window: its names, resources, the message
// box, the busy cursor and the progress dialog.
void PrepareApplication(QApplication& application);

// The look bundle from lookDirectory; when it cannot be loaded, the failure message (caption
// "Error", stop icon, no owner) and false: the program then ends with exit code 0.
bool LoadLookOrSayWhy(QApplication& application, const QString& lookDirectory);

// Wires the disk windows (Volume Contents), the two searches, the archive windows and the file
// operation dialog (Process File) in.
void InstallListWindows(MainFrame& frame);

// Reads the settings, makes the frame (catalog window "New Catalog", the start values of the
// orders and style), shows it and loads the catalog named by the arguments, if any: the command
// line taken unchanged, the arguments joined by blanks.
std::unique_ptr<MainFrame> StartFrame(const QStringList& arguments);

// The whole start and the message loop; answers the program's exit code.
int RunVolmpcat(QApplication& application, const QStringList& arguments, const QString& lookDirectory);

} // namespace shelfmap

#pragma once
// Wires the external commands into the file operation dialog's buttons: Run, Process, Extract,
// Explode, Print and the user commands, each with the dialog's file, target and options, the
// frame minimized before a program starts when "Minimize on Use" is ticked, the dialog hidden
// while an extractor runs (and shown again when the operation goes no further), the frame
// raised after Extract.

class QWidget;

namespace shelfmap {

void InstallExternalCommands(QWidget* frame);

} // namespace shelfmap

// The program's one printer: what the set-up dialog chose and what the print
// dialog prints on, shared by every window for the whole run.
#pragma once

class QPrinter;

namespace ui {

QPrinter &Drucker();
// Whether the system offers a printer at all; without one the report goes to
// a PDF file.
bool DruckerVorhanden();

} // namespace ui

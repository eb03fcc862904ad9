#pragma once

class QApplication;

// Dutch everywhere, whatever the system's language: the toolkit's own texts too, and fonts
// that resolve the same on every machine.
void installDutchLanguage(QApplication &app);

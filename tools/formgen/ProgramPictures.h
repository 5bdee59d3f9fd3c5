// The program's own small pictures: its icon (also the about box's picture), the wait form's
// "Proszę czekać..." and the toolbar pictures that the desktop's icon theme may lack.
#pragma once

#include <QImage>

namespace formgen {

// The program's icon at any size: a certificate with a note and a seal on a blue ground.
QImage ProgramIcon(int size);
// "Proszę czekać..." in white on a blue ground, 193 x 49.
QImage WaitPicture();
// A printer, for "Drukuj".
QImage PrintIcon(int size);
// A person with a plus, for "Dodaj nowego ucznia".
QImage AddPupilIcon(int size);
// A white question mark on a round blue badge, for "Pomoc".
QImage HelpIcon(int size);

}  // namespace formgen

#pragma once

#include <functional>

class QDialog;
class QGroupBox;
class QString;

// The layout the two choice dialogs of the adaptation share: the group of options over "Confirma"
// and "Cancela"; Cancela rejects the dialog.
namespace DialogoEscolha {

void monta(QDialog &dialogo, QGroupBox *grupo, const QString &dicaConfirma, const std::function<void()> &confirma);

} // namespace DialogoEscolha

#pragma once

#include <QVariantMap>
#include <QWidget>

#include "notes_fees/CadastroNotaTecnica.h"

class QGroupBox;
class QLineEdit;
class QRadioButton;

// The fields of one technical note: the protocol, the file sent and the plan it names.
class PainelNotaTecnica : public QWidget {
    Q_OBJECT

public:
    explicit PainelNotaTecnica(QWidget *parent = nullptr);

    // Shows a stored note (a row of TB_NOTA_TECNICA), browsing; an empty row clears the fields.
    void mostra(const QVariantMap &nota);
    // A blank note for an insert: no price coverage, the plan name greyed.
    void limpaParaInclusao();
    // The plan name is never typed; the registration and coverage change only while the note has
    // no tie.
    void preparaAlteracao(bool registroAlteravel);
    // Ends editing: the fields an edit disabled are enabled again.
    void reabilita();
    // What the user typed; the registration as digits.
    CadastroNotaTecnica::Edicao edicao() const;
    void focaCampo(CadastroNotaTecnica::Campo campo);

    QLineEdit *edtNrProtocolo = nullptr;
    QLineEdit *edtDtProtocolo = nullptr;
    QLineEdit *edtNmArqv = nullptr;
    QLineEdit *edtNmPlanoNta = nullptr;
    QLineEdit *edtNrRegPlanoNta = nullptr;
    QGroupBox *rdgAbrangencia = nullptr;
    QRadioButton *rbUnica = nullptr;
    QRadioButton *rbRegionalizada = nullptr;

private:
    void defineAbrangencia(const QString &idAbrg);
    void habilitaRegistro(bool habilita);
};

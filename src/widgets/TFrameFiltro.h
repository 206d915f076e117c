#pragma once

#include <utility>

#include <QList>
#include <QVariant>
#include <QWidget>

#include "common/FiltroCondicao.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QStackedWidget;

// The filter frame: the user picks one column of a list and types what to look for in an
// editor that suits the column; the window asks FiltroValido, then MontaFiltro for the condition.
class TFrameFiltro : public QWidget {
    Q_OBJECT

public:
    // One column offered in the field box.
    struct Campo {
        QString rotulo; // shown in the field box
        FiltroCondicao::Coluna coluna;
        int tamanho = 0;                             // text: most characters typed; 0 for no limit
        QList<std::pair<QVariant, QString>> valores; // lookup: each key and its description
    };

    explicit TFrameFiltro(QWidget *parent = nullptr);
    ~TFrameFiltro() override;

    // The columns offered, in order; the field box is disabled when there are none.
    void DefineTabela(const QList<Campo> &campos);
    // Preselects the column of that name (ignoring case).
    void DefineCampo(const QString &nome);
    // Kept in upper case, "UPPER" at creation. The condition itself does not use it: text
    // comparisons are written with GLOB, which needs no upper-case function.
    void DefineFuncaoMaiusculas(const QString &funcao);
    const QString &FuncaoMaiusculas() const { return m_funcaoMaiusculas; }
    // Shows the first fault of the input as an error and puts the cursor on that box.
    bool FiltroValido();
    // The condition on the chosen column, its values bound; empty when nothing is to be filtered.
    FiltroCondicao::Condicao MontaFiltro() const;
    void LimpaFiltro();

private:
    void monta();
    void campoEscolhido();
    void validaData(QLineEdit *caixa, const QString &mensagem);
    void formataNumero();
    const Campo *campoAtual() const;
    bool numeroIlegivel() const;
    FiltroCondicao::Entrada entrada() const;

    QList<Campo> m_campos;
    QString m_funcaoMaiusculas = QStringLiteral("UPPER");
    QComboBox *m_cmbCampo = nullptr;
    QComboBox *m_cmbPesquisa = nullptr;
    QStackedWidget *m_editores = nullptr;
    QWidget *m_pagVazia = nullptr;
    QWidget *m_pagTexto = nullptr;
    QWidget *m_pagNumero = nullptr;
    QWidget *m_pagData = nullptr;
    QLineEdit *m_edtTexto = nullptr;
    QCheckBox *m_chkMaiusculas = nullptr;
    QCheckBox *m_chkQualquerParte = nullptr;
    QComboBox *m_cmbOperador = nullptr;
    QLineEdit *m_edtNumero = nullptr;
    QLineEdit *m_edtDataInicial = nullptr;
    QLineEdit *m_edtDataFinal = nullptr;
};

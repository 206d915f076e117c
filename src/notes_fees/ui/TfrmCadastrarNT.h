#pragma once

#include <optional>

#include <QList>
#include <QVariantMap>

#include "notes_fees/CadastroNotaTecnica.h"
#include "reports/ReportServices.h"
#include "widgets/TfrmModeloCadastro.h"

class PainelNotaTecnica;
class TDmPlanoNota;

// The technical-note register: the operator's notes by protocol, one at a time. Every rule of a
// save, alteration or deletion lives in CadastroNotaTecnica; the window shows and asks.
class TfrmCadastrarNT : public TfrmModeloCadastro {
    Q_OBJECT

public:
    TfrmCadastrarNT(const ReportServices &servicos, TDmPlanoNota &planoNota, QWidget *parent = nullptr);

    // With modoInclusao the window opens on a new note (the conciliation's "Cadastrar Nota").
    int AbreCadastro(bool modoInclusao) override;
    // A note was saved while the window was open; callers then read their lists again.
    bool NotaGravada() const { return m_cadastroNota.NotaGravada(); }
    // CD_NOTA of the note shown; nothing when there is none.
    std::optional<int> NotaAtual() const;
    PainelNotaTecnica *painel() const { return m_painel; }

protected:
    void AtualizaDados() override;
    void AtualizaAcoes() override;
    int QuantidadeRegistros() const override { return int(m_notas.size()); }

    void actAdicionarExecute() override;
    void actAlterarExecute() override;
    void actExcluirExecute() override;
    void actAnteriorExecute() override;
    void actProximoExecute() override;
    void actPesquisarExecute() override;
    void actCadastrarExecute() override;
    void actCancelarExecute() override;

private:
    // Reads the notes again and shows the one of cdNota, or the one at indice when it is gone.
    void releNotas(std::optional<int> cdNota, int indice = 0);
    std::optional<int> indiceDe(int cdNota) const;
    void carrega(int indice);

    ReportServices m_servicos;
    CadastroNotaTecnica m_cadastroNota;
    QSqlTableModel *m_registro = nullptr;
    PainelNotaTecnica *m_painel = nullptr;
    QList<QVariantMap> m_notas;
    int m_indice = -1;
};

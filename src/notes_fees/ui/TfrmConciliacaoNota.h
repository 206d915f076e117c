#pragma once

#include "notes_fees/ConciliacaoNota.h"
#include "reports/ReportServices.h"
#include "widgets/TfrmModeloConciliacao.h"

class PaginaNotaPlanos;
class PaginaPlanoNotas;
class TDmPlanoNota;

// The note conciliation: ties technical notes to plans, plan first or note first, one tie at a
// time. Opened modally with exec().
class TfrmConciliacaoNota : public TfrmModeloConciliacao {
    Q_OBJECT

public:
    TfrmConciliacaoNota(const ReportServices &servicos, TDmPlanoNota &planoNota, QWidget *parent = nullptr);

    PaginaPlanoNotas *paginaPlano() const { return m_paginaPlano; }
    PaginaNotaPlanos *paginaNota() const { return m_paginaNota; }

protected:
    bool EntraPagina(Pagina opcao) override;
    void actImprimirExecute() override;

private:
    // "Cadastrar Nota": the register opens on a new note; a saved note is read into the lists.
    void cadastraNota();

    ReportServices m_servicos;
    TDmPlanoNota &m_planoNota;
    ConciliacaoNota m_acoes;
    PaginaPlanoNotas *m_paginaPlano;
    PaginaNotaPlanos *m_paginaNota;
};

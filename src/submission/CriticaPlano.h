#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantMap>

#include "platform/DirectQuery.h"
#include "platform/Relogio.h"
#include "submission/ContextoPlano.h"
#include "submission/CriticaEstabelecimentos.h"

class AreaAbrangencia;
class CriticaAreaAtuacao;
class CriticaInformacoes;
class CriticaNotaTecnica;
class CriticaRede;
class TDmConexao;
class TDmExportacao;
class TDmPlano;
class TOperadora;
class TdmInfoPlano;

// The consistency checks of a submission run, plan by plan and establishment by establishment.
// Each check records its failures in the run's error list and answers false when it found one.
// The check classes share names with the operations that call them, hence their "::".
class CriticaPlano {
public:
    CriticaPlano(TDmConexao &conexao, const TOperadora &operadora, TDmExportacao &exportacao,
                 TDmPlano &dmPlano, TdmInfoPlano &infoPlano);
    ~CriticaPlano();

    // Before the first check of a run, and required by every check: reads what every plan of the
    // run shares and prepares the per-plan statements. hoje is the date the "after today" rules
    // compare with.
    void IniciaExecucao(const QDate &hoje = Relogio::hoje());

    // When the plan still awaits its adaptation: puts it on the run's not-adapted list, records it
    // under the not-adapted pseudo-plan and answers true. nmPlanoLista is the name as the working
    // list shows it (a split's with its leading blanks).
    bool VerificaNaoAdequado(int seqPlano, const QString &nmPlanoLista, const QString &nrRegPlano);
    const QSet<int> &NaoAdequados() const { return m_naoAdequados; }

    // The context of one TB_PLANOS row (every column, keyed by column name).
    ContextoPlano CarregaContexto(const QVariantMap &plano) const;
    // Whether a registered plan's information is checked; a split's always is. A plan without a
    // lot row is not.
    bool RegraLote(const ContextoPlano &c) const;

    bool CriticaBasica(const ContextoPlano &c);
    bool CriticaInformacoes(const ContextoPlano &c);
    bool CriticaAreaAtuacao(const ContextoPlano &c);
    bool CriticaNotasTecnicas(const ContextoPlano &c);
    bool CriticaRede(const ContextoPlano &c,
                     const ::CriticaEstabelecimentos::Excluidos &estabelecimentosExcluidos);
    bool CriticaRedeArea(const ContextoPlano &c);
    // A registered plan whose lot asks for products it does not have yet. A plan without a lot
    // row passes.
    bool CriticaAdequacao(const ContextoPlano &c);

    // Every establishment; answers the failed ones with their errors, which CriticaRede files
    // under the plans they block.
    ::CriticaEstabelecimentos::Excluidos CriticaEstabelecimentos();

private:
    struct Lote {
        int CD_LOTE = 0;
        QString LG_SEM_ALT;
        QString LG_REG_PROC;
    };

    void carregaLotes();
    void registra(const ContextoPlano &c, const QString &campo, const QString &mensagem);

    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
    TDmExportacao &m_exportacao;
    TDmPlano &m_dmPlano;
    TdmInfoPlano &m_infoPlano;

    QSet<int> m_planosNaoAdequados; // the lots still awaiting adaptation
    QSet<int> m_naoAdequados;       // those the run found
    QSet<QString> m_conciliacao;
    QHash<int, QList<Lote>> m_lotes; // by SEQ_PLANO, in the table's order
    std::optional<DirectQuery> m_qryDesdobramentos;
    std::unique_ptr<AreaAbrangencia> m_area;
    std::unique_ptr<::CriticaAreaAtuacao> m_regrasArea;
    std::unique_ptr<::CriticaInformacoes> m_informacoes;
    std::unique_ptr<CriticaNotaTecnica> m_notas;
    std::unique_ptr<::CriticaRede> m_rede;
};

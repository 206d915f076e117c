#pragma once

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

#include "ListaDemonstrativo.h"

class TDmConexao;

// The figures of the statement's summary, named after their cells. Counts and fee units are whole
// numbers; the plans-grid cells keep their value as computed, even when it is shown empty.
struct CelulasDemonstrativo {
    qint64 A1 = 0, A2 = 0, B1 = 0, B2 = 0, C1 = 0, C2 = 0, D1 = 0, D2 = 0, E1 = 0, E2 = 0, F1 = 0, F2 = 0;
    qint64 G1 = 0, H1 = 0, I1 = 0, J1 = 0, L1 = 0, M1 = 0;
    qint64 N1 = 0, N2 = 0, N3 = 0, O1 = 0, O2 = 0, O3 = 0, P1 = 0, P2 = 0, P3 = 0;

    // Every cell by its name ("A1" ... "P3").
    QMap<QString, qint64> Valores() const;
};

// The account of the registration fees paid and of the plans that must be paid for, before and
// after the RDC 6/00 cut-off, and the balance left for new submissions. Read once, when built;
// nothing is written.
class DemonstrativoPagamento {
public:
    enum Lista {
        ComRegistroProvisorio,
        Cancelados,
        TransferenciaTotal,
        TransferenciaBeneficiarios,
        TransferenciaCarteira
    };

    static inline const QDate DataRdc600{2000, 2, 22};
    static inline const QDate DataTaxa{2005, 6, 10};

    explicit DemonstrativoPagamento(TDmConexao &conexao);

    // The old fees of the "Taxas" tab, by payment date.
    const ListaDemonstrativo &Taxas() const { return m_taxas; }
    // The plan lists (A) to (E), indexed by Lista, each by registration.
    const ListaDemonstrativo &Planos(Lista lista) const { return m_planos.at(lista); }
    const CelulasDemonstrativo &Celulas() const { return m_celulas; }
    // The summary as exported: the plans grid, the six totals and the balance grid, under their
    // section rows, in the columns descricao, ateRDC600, aposRDC600 and Total. A plans-grid value
    // not greater than 0 is null, and its Total adds only the values that show.
    ListaDemonstrativo Resumo() const;

    // The value a plans-grid cell shows: null when not greater than 0.
    static QVariant Exibido(qint64 valor);

private:
    void calcula(TDmConexao &conexao);

    ListaDemonstrativo m_taxas;
    QList<ListaDemonstrativo> m_planos;
    CelulasDemonstrativo m_celulas;
};

#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantMap>

class TDmConexao;
class TOperadora;
class TdmLookup;

// The clause module shared by the clause register and the two clause imports: keys, defaults,
// the code checks and the rows the windows and the printed list read.
class TdmClausula {
public:
    // The printed list's order.
    enum class OrdemRelDisp { CodigoIdentificacao, IdentificacaoTexto };

    TdmClausula(TDmConexao &conexao, const TOperadora &operadora, const TdmLookup &lookup);

    // MAX(CD_CLAUSULA_OPERADORA) + 1; 1 for an empty table.
    int NovoId();
    // A new clause: its key and the operator.
    QVariantMap NovaClausula();
    // Writes one clause at once: the columns of valores, by name.
    void Grava(const QVariantMap &valores);
    // Runs grava in one transaction of the data file: all of its clauses are written, or none.
    void GravaEmTransacao(const std::function<void()> &grava);

    // The first LG_ flag that is "S" for the kind, or an empty text.
    QString AtributoVariavel(const QVariant &tipoClausula);
    // Some clause has the trimmed code, compared as the database compares texts.
    bool CodigoEmUso(const QString &codigo);
    // The same, leaving out the clause being edited (none for a new one).
    bool CodigoEmUsoPorOutra(const QString &codigo, std::optional<int> clausula);

    // The plans tied to the clause (qryClausulaPlanos), by registration number.
    QList<QVariantMap> PlanosDaClausula(int clausula);
    // Every clause (cdsClausula) with its kind's DE_TIPO_CLAUSULA and the computed fields
    // CalcTxTipoTema and CalcTxPublicado.
    QList<QVariantMap> cdsClausula();
    // Every clause kind with its theme type's description in CalcTxTipoTema.
    QList<QVariantMap> cdsLkpTipoClausula();
    // The operator's clauses for the printed list; no kind means "TODOS".
    QList<QVariantMap> qryRelDisp(const std::optional<int> &tipoClausula, OrdemRelDisp ordem);

    // The window whose read-only box shows the kind's text; nothing when none is registered.
    void RegistraJanela(std::function<void(const QString &)> mostraTextoTipo);
    // Fills CalcTxTipoTema and CalcTxPublicado of a clause row and shows its kind's text in the
    // registered window.
    void CalculaCampos(QVariantMap &clausula);

    static const QString textoPublicado; // "DISPOSITIVO PUBLICADO"

private:
    QVariantMap tipoClausula(const QVariant &tipo);
    // The theme type's description; empty for a kind that is not in TA_TIPO_CLAUSULA.
    QString descricaoTipoTema(const QVariant &classe) const;
    static void preencheCalculados(QVariantMap &clausula, const QString &tipoTema);

    TDmConexao &m_conexao;
    const TOperadora &m_operadora;
    const TdmLookup &m_lookup;
    std::function<void(const QString &)> m_mostraTextoTipo;
};

/*
 * Answers questions about establishments and their plan links through the shared TDmConexao, and
 * checks establishment records. Queries opened with AbreConsulta are finished once read. ProximoId
 * keeps its own prepared statement instead. PossuiVinculo may keep a set of linked ids until
 * RenovaVinculos drops it. ValidaRegistro and Incompleto apply two separate sets of rules to one
 * Estabelecimento without touching the database.
 */
#include "TDmHospital.h"

#include <QSqlRecord>
#include <QUrlQuery>

#include "common/CommonFunctions.h"
#include "common/Documento.h"
#include "data/TDmConexao.h"
#include "platform/QelmError.h"
#include "platform/Settings.h"
#include "platform/SqlConnection.h"

namespace {

// An all-zero CNES is refused before ValidaCnes runs, and a QelmError thrown by ValidaCnes counts
// as invalid instead of leaving ValidaRegistro.
bool CnesValido(const QString &cnes)
{
    if (cnes == QLatin1String("0000000"))
        return false;
    try {
        return ValidaCnes(cnes);
    } catch (const QelmError &) {
        return false;
    }
}

// Reads at most one row, then finishes the query so no result set stays open; callers pair it with
// LIMIT 1 statements.
bool temLinha(QSqlQuery &consulta)
{
    const bool tem = consulta.next();
    consulta.finish();
    return tem;
}

} // namespace

TDmHospital::TDmHospital(TDmConexao &conexao) : m_conexao(conexao)
{
}

int TDmHospital::ProximoId()
{
    // Prepared on first use only: an empty lastQuery marks the default-constructed member.
    if (m_proximoId.lastQuery().isEmpty())
        m_proximoId =
            SqlConnection::prepare(m_conexao.ADOConnection(),
                                   QStringLiteral("SELECT MAX(ID_ESTB_SAUD) AS ID_VAL FROM TB_Estab_Saude"));
    SqlConnection::run(m_proximoId, {});
    // MAX over an empty table gives NULL, which toInt reads as 0, so the first id is 1; for
    // example, a maximum of 41 gives 42.
    const int maior = m_proximoId.next() ? m_proximoId.value(0).toInt() : 0;
    m_proximoId.finish();
    return maior + 1;
}

bool TDmHospital::ConjuntoJaUsado(const QString &cnes, const QString &documento, std::optional<int> exceto)
{
    const QString cnesAparado = cnes.trimmed();
    QString sql = QStringLiteral("SELECT 1 FROM TB_Estab_Saude ES WHERE ");
    QVariantList valores;
    // An empty value bound as a parameter would not match NULL, so a blank CNES or document
    // becomes an explicit '' OR IS NULL test. Only non-empty values are bound, in the order of
    // their placeholders. The CNES is trimmed first; the document is compared as given.
    if (cnesAparado.isEmpty()) {
        sql += QStringLiteral("(ES.CD_CNES = '' OR ES.CD_CNES IS NULL)");
    } else {
        sql += QStringLiteral("ES.CD_CNES = ?");
        valores << cnesAparado;
    }
    if (documento.isEmpty()) {
        sql += QStringLiteral(" AND (ES.CD_CNPJ_ESTB_SAUD = '' OR ES.CD_CNPJ_ESTB_SAUD IS NULL)");
    } else {
        sql += QStringLiteral(" AND ES.CD_CNPJ_ESTB_SAUD = ?");
        valores << documento;
    }
    if (exceto) {
        sql += QStringLiteral(" AND ES.ID_ESTB_SAUD <> ?");
        valores << *exceto;
    }
    return temLinha(m_conexao.AbreConsulta(sql + QStringLiteral(" LIMIT 1"), valores));
}

bool TDmHospital::PossuiVinculo(int id, bool usaCache)
{
    // Without the cache each call asks the database, and the cached set is left as it is.
    if (!usaCache)
        return temLinha(m_conexao.AbreConsulta(
            QStringLiteral("SELECT 1 FROM RL_Planos_Estab_Saude WHERE ID_ESTB_SAUD = ? LIMIT 1"), {id}));
    // The first cached call reads every distinct linked id once. Later calls answer from memory
    // until RenovaVinculos, so links written in between are not seen.
    if (!m_vinculados) {
        QSet<int> ids;
        QSqlQuery &consulta =
            m_conexao.AbreConsulta(QStringLiteral("SELECT DISTINCT ID_ESTB_SAUD FROM RL_Planos_Estab_Saude"));
        while (consulta.next())
            ids.insert(consulta.value(0).toInt());
        consulta.finish();
        m_vinculados = std::move(ids);
    }
    return m_vinculados->contains(id);
}

bool TDmHospital::VinculadoPlanoHospitalar(int id)
{
    return temLinha(m_conexao.AbreConsulta(
        QStringLiteral(
            "SELECT 1 FROM RL_Planos_Estab_Saude RL INNER JOIN TB_PLANOS P ON P.SEQ_PLANO = RL.SEQ_PLANO "
            "WHERE RL.ID_ESTB_SAUD = ? AND P.CD_SEGMENTACAO IN (1, 8) LIMIT 1"),
        {id}));
}

bool TDmHospital::PossuiVinculoNovo(int id)
{
    return temLinha(m_conexao.AbreConsulta(
        QStringLiteral(
            "SELECT 1 FROM RL_Planos_Estab_Saude WHERE ID_ESTB_SAUD = ? AND LG_NOVO = 'S' LIMIT 1"),
        {id}));
}

bool TDmHospital::EstabVinculadosIncompletos()
{
    const QString vinculado = QStringLiteral(
        "EXISTS (SELECT 1 FROM RL_PLANOS_ESTAB_SAUDE RL WHERE RL.ID_ESTB_SAUD = ES.ID_ESTB_SAUD)");
    // Two steps. A linked establishment with no classification answers at once; otherwise each
    // linked record is loaded and checked with Incompleto, stopping at the first incomplete one.
    if (temLinha(m_conexao.AbreConsulta(
            QStringLiteral("SELECT 1 FROM TB_ESTAB_SAUDE ES WHERE ES.CD_CLASSIF_ESTAB_SAUDE IS NULL AND ") +
            vinculado + QStringLiteral(" LIMIT 1"))))
        return true;
    QSqlQuery &consulta =
        m_conexao.AbreConsulta(QStringLiteral("SELECT ES.* FROM TB_ESTAB_SAUDE ES WHERE ") + vinculado);
    bool incompleto = false;
    while (!incompleto && consulta.next())
        incompleto = Incompleto(Estabelecimento::deRegistro(consulta.record()));
    consulta.finish();
    return incompleto;
}

int TDmHospital::QuantidadeEstabelecimentos()
{
    QSqlQuery &consulta =
        m_conexao.AbreConsulta(QStringLiteral("SELECT COUNT(*) AS QT_ESTB FROM TB_Estab_Saude"));
    const int total = consulta.next() ? consulta.value(0).toInt() : 0;
    consulta.finish();
    return total;
}

std::optional<Estabelecimento> TDmHospital::Carrega(int id)
{
    QSqlQuery &consulta = m_conexao.AbreConsulta(
        QStringLiteral("SELECT * FROM TB_Estab_Saude ES WHERE ES.ID_ESTB_SAUD = ?"), {id});
    std::optional<Estabelecimento> estab;
    if (consulta.next())
        estab = Estabelecimento::deRegistro(consulta.record());
    consulta.finish();
    return estab;
}

std::optional<TDmHospital::Falha> TDmHospital::ValidaRegistro(const Estabelecimento &e)
{
    const int classificacao = e.codigoClassificacao();
    const QString documento = e.documento.trimmed();
    if (e.classificacao.isNull())
        return Falha{QStringLiteral("Selecione a Classificação do Estabelecimento de Saúde"),
                     Campo::Classificacao};
    if (!e.cnes.isEmpty() && !CnesValido(e.cnes))
        return Falha{QStringLiteral("Valor do CNES inválido"), Campo::Cnes};
    // Only classification 1 demands a document here; other classifications may have the CNES
    // instead, checked further down.
    if (documento.isEmpty() && classificacao == 1)
        return Falha{QStringLiteral("Número do CNPJ deve ser preenchido"), Campo::Documento};
    const QString cnpjInvalido = QStringLiteral("CNPJ do Estabelecimento de Saúde inválido");
    const Documento::Lido lido = Documento::Le(documento, classificacao == 1);
    // A document of only zeros or blanks is invalid even when Documento::Le accepts its shape.
    const bool invalido = lido.tipo == Documento::Tipo::Invalido || DocumentoZerado(lido.valor);
    if (classificacao == 1 && invalido)
        return Falha{cnpjInvalido, Campo::Documento};
    if (classificacao != 1) {
        if (!documento.isEmpty() && invalido)
            return Falha{Documento::Reduz(documento).size() > 11 ? cnpjInvalido
                                                                 : QStringLiteral("CPF inválido"),
                         Campo::Documento};
        if (e.cnes.isEmpty() && documento.isEmpty())
            return Falha{QStringLiteral("Número CPF/CNPJ ou CNES deve ser Preenchido"), Campo::Documento};
    }
    if (e.razaoSocial.trimmed().isEmpty())
        return Falha{QStringLiteral("Informe Nome/Razão Social do Estabelecimento de Saúde"),
                     Campo::RazaoSocial};
    return std::nullopt;
}

bool TDmHospital::Incompleto(const Estabelecimento &e)
{
    if (e.classificacao.isNull())
        return true;
    const QString &doc = e.documento;
    // Stricter than ValidaRegistro: a CNES without a document counts as incomplete.
    if (!e.cnes.isEmpty() && doc.isEmpty())
        return true;
    if (!doc.isEmpty() && Documento::Le(doc, e.codigoClassificacao() == 1).tipo == Documento::Tipo::Invalido)
        return true;
    if (e.cnes.isEmpty() && doc.isEmpty())
        return true;
    // A municipality that is NULL or 0 counts as missing.
    if (e.razaoSocial.isEmpty() || e.idMunc.isNull() || e.idMunc.toInt() == 0)
        return true;
    // The checks below apply to classification 1 only.
    if (e.codigoClassificacao() != 1)
        return false;
    if (e.relacao.isNull())
        return true;
    if (e.relacao.toInt() == Estabelecimento::Contratualizado) {
        if (e.tipoContrato != QLatin1String("D") && e.tipoContrato != QLatin1String("I"))
            return true;
        if (e.tipoContrato == QLatin1String("I") && e.operIntermediadora.isEmpty())
            return true;
    }
    // Classification 1 also needs a valid link date and some availability value.
    return !e.dataVinculo.isValid() || e.dispServico.isEmpty();
}

bool TDmHospital::DocumentoZerado(const QString &documento)
{
    // Only characters 1 to 9 count; zeros, punctuation and blanks are skipped, so both
    // "00.000.000/0000-00" and "" are zeroed.
    for (const QChar c : documento)
        if (c >= u'1' && c <= u'9')
            return false;
    return true;
}

QString TDmHospital::DocumentoFormatado(const QString &documento, int classificacao)
{
    // An 11-character document of classification 1 comes back as stored; everything else goes to
    // Documento::Formata.
    if (documento.size() == 11 && classificacao == 1)
        return documento;
    return Documento::Formata(documento);
}

QUrl TDmHospital::EnderecoCnes(const QString &codigo)
{
    // The page name is added under whatever path the configured URL has, with a slash put in only
    // when missing; for example, "/cnes" becomes "/cnes/Lista_Es_Nome.asp". Any query in the
    // setting is replaced by Vcodigo alone.
    QUrl endereco(Settings::instance().cnesRegistryUrl());
    QString caminho = endereco.path();
    if (!caminho.endsWith(u'/'))
        caminho += u'/';
    endereco.setPath(caminho + QStringLiteral("Lista_Es_Nome.asp"));
    QUrlQuery consulta;
    consulta.addQueryItem(QStringLiteral("Vcodigo"), codigo);
    endereco.setQuery(consulta);
    return endereco;
}

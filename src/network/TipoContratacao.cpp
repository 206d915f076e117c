/*
 * Converts a contracting type between its pick-list text and its stored code, and reads and writes
 * that type for establishments of the contracted kind. Carrega lists the rows whose
 * cd_Tipo_Estb_Saud equals Estabelecimento::Contratualizado, ordered by CNPJ. Grava prepares its
 * update statement on first use, keeps it in m_grava for later calls, and runs it once for each id
 * inside one transaction of the connection. Codigo and Texto undo each other through the order of
 * Opcoes, where index 0 stands for having no code.
 */
#include "TipoContratacao.h"

#include "Estabelecimento.h"
#include "data/TDmConexao.h"
#include "platform/SqlConnection.h"

TipoContratacao::TipoContratacao(TDmConexao &conexao) : m_conexao(conexao)
{
}

// A function-local static, built on the first call and shared afterwards; Texto depends on this
// order: 0 not informed, 1 Direta, 2 Indireta.
const QStringList &TipoContratacao::Opcoes()
{
    static const QStringList opcoes{QStringLiteral("< Não Informado >"), QStringLiteral("Direta"),
                                    QStringLiteral("Indireta")};
    return opcoes;
}

QString TipoContratacao::Codigo(const QString &texto)
{
    if (texto == QLatin1String("Direta"))
        return QStringLiteral("D");
    if (texto == QLatin1String("Indireta"))
        return QStringLiteral("I");
    // An empty code makes Grava bind NULL. For example, "< Não Informado >" or any text outside
    // the list gives "".
    return {};
}

QString TipoContratacao::Texto(const QString &codigo)
{
    if (codigo == QLatin1String("D"))
        return Opcoes().at(1);
    if (codigo == QLatin1String("I"))
        return Opcoes().at(2);
    // A NULL, empty or unknown code falls back to the first option.
    return Opcoes().at(0);
}

QString TipoContratacao::TextoContagem(int quantidade)
{
    if (quantidade == 0)
        return QStringLiteral("Nenhum Estabelecimento");
    if (quantidade == 1)
        return QStringLiteral("%1 Estabelecimento").arg(quantidade);
    return QStringLiteral("%1 Estabelecimentos ").arg(quantidade);
}

QList<TipoContratacao::Linha> TipoContratacao::Carrega()
{
    QSqlQuery &consulta = m_conexao.AbreConsulta(
        QStringLiteral(
            "select ES.id_Estb_Saud, ES.cd_Cnpj_Estb_Saud, ES.Razao_Social_Estb_Saud, MU.nm_Munc, MU.cd_UF,\n"
            "       ES.cd_Tipo_Contrato_Estb_Saude\n"
            "  from TB_Estab_Saude ES\n"
            "  left join TB_Municipios MU on (MU.id_Munc = ES.id_Munc)\n"
            " where ES.cd_Tipo_Estb_Saud = ?\n"
            " order by ES.cd_Cnpj_Estb_Saud"),
        {Estabelecimento::Contratualizado});
    QList<Linha> linhas;
    // The type is trimmed so that a padded value still compares equal to "D" or "I" in Texto.
    while (consulta.next())
        linhas.append({consulta.value(0).toInt(), consulta.value(1).toString(), consulta.value(2).toString(),
                       consulta.value(3).toString(), consulta.value(4).toString(),
                       consulta.value(5).toString().trimmed()});
    // The query object is held by the connection and only referenced here, so its result is
    // finished before returning.
    consulta.finish();
    return linhas;
}

void TipoContratacao::Grava(const QList<int> &ids, const QString &texto)
{
    // An empty lastQuery means this object has not prepared the statement yet; once prepared, it
    // is reused on every later call.
    if (m_grava.lastQuery().isEmpty())
        m_grava = SqlConnection::prepare(
            m_conexao.ADOConnection(),
            QStringLiteral(
                "UPDATE TB_Estab_Saude SET CD_TIPO_CONTRATO_ESTB_SAUDE = ? WHERE ID_ESTB_SAUD = ?"));
    const QString codigo = Codigo(texto);
    // A null QVariant typed as QString binds a string NULL instead of an empty string.
    const QVariant valor = codigo.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(codigo);
    // Every id is updated inside the same transaction, and the lambda runs before Grava returns,
    // so capturing by reference is enough.
    m_conexao.ExecutaEmTransacao([&] {
        for (const int id : ids)
            SqlConnection::run(m_grava, {valor, id});
    });
}

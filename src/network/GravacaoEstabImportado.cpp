/*
 * Looks up and writes the imported establishments through statements prepared once in the
 * constructor and reused for every line. Localiza chooses its search by whether the line has a
 * document, and fills in only the id and the fields the match check reads. Grava binds the columns
 * from valoresLinha and wraps each write in a savepoint and its release, so a failing line is
 * rolled back alone. New ids are asked of the hospital once and then counted up here, and
 * formatted dates are cached by Julian day across lines.
 */
#include "GravacaoEstabImportado.h"

#include "TDmHospital.h"
#include "data/TDmConexao.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"

namespace {

// An empty text is bound as SQL NULL rather than as an empty string, so blank fields of the file
// leave NULL columns.
QVariant textoOuNulo(const QString &texto)
{
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}


// A NULL column comes back as an empty string, so callers cannot tell NULL from blank.
QString texto(const DirectQuery &consulta, int coluna)
{
    const std::optional<std::string_view> valor = consulta.text(coluna);
    return valor ? QString::fromUtf8(valor->data(), qsizetype(valor->size())).trimmed() : QString();
}

// The twelve columns a line sets, in the order of valoresLinha and of the update's SET list; the
// insert binds the id and operator code after them.
const QString kColunas = QStringLiteral(
    "CD_CNPJ_ESTB_SAUD, RAZAO_SOCIAL_ESTB_SAUD, CD_TIPO_ESTB_SAUD, ID_MUNC, CD_TIPO_CONTRATO_ESTB_SAUDE, CD_CNES, "
    "DT_VINCULO_OPER, DT_CONTRATO_OPER, CD_CLASSIF_ESTAB_SAUDE, CD_OPER_INTERMEDIADORA, CD_DISP_SERVICO, "
    "LG_URGENCIA_EMERGENCIA");
// Localiza reads columns 0 to 5 by position (id, document, included flag, the two original values,
// CNES), so this order must not change.
const QString kBusca = QStringLiteral("SELECT ID_ESTB_SAUD, CD_CNPJ_ESTB_SAUD, LG_HOSPITAL_INCLUIDO, "
                                      "CD_CNPJ_ESTB_SAUD_ORIGINAL, RAZAO_SOCIAL_ESTB_SAUD_ORIGINAL, CD_CNES "
                                      "FROM TB_Estab_Saude WHERE ");

} // namespace

// The insert has 14 placeholders: the 12 line columns, then the id and the operator code; both
// flags are fixed at 'N'. All three savepoint statements use the name linha_importada, so only one
// line's savepoint can be open at a time.
GravacaoEstabImportado::GravacaoEstabImportado(TDmConexao &conexao, TDmHospital &hospital,
                                               const QString &codigoOperadora)
    : m_hospital(hospital), m_codigoOperadora(codigoOperadora),
      m_porDocumento(conexao.ADOConnection(),
                     kBusca + QStringLiteral("CD_CNPJ_ESTB_SAUD = ? ORDER BY ID_ESTB_SAUD")),
      m_porCnesSemDocumento(conexao.ADOConnection(),
                            kBusca + QStringLiteral("(CD_CNPJ_ESTB_SAUD IS NULL OR CD_CNPJ_ESTB_SAUD = '') AND "
                                                    "CD_CNES = ? ORDER BY ID_ESTB_SAUD LIMIT 1")),
      m_inclui(conexao.ADOConnection(),
               QStringLiteral("INSERT INTO TB_ESTAB_SAUDE (") + kColunas +
                   QStringLiteral(", ID_ESTB_SAUD, CD_OPER, LG_HOSPITAL_INCLUIDO, LG_CLASSIFICADO_KDV) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', 'N')")),
      m_altera(conexao.ADOConnection(),
               QStringLiteral("UPDATE TB_ESTAB_SAUDE SET CD_CNPJ_ESTB_SAUD = ?, RAZAO_SOCIAL_ESTB_SAUD = ?, "
                              "CD_TIPO_ESTB_SAUD = ?, ID_MUNC = ?, CD_TIPO_CONTRATO_ESTB_SAUDE = ?, CD_CNES = ?, "
                              "DT_VINCULO_OPER = ?, DT_CONTRATO_OPER = ?, CD_CLASSIF_ESTAB_SAUDE = ?, "
                              "CD_OPER_INTERMEDIADORA = ?, CD_DISP_SERVICO = ?, LG_URGENCIA_EMERGENCIA = ? "
                              "WHERE ID_ESTB_SAUD = ?")),
      m_abreLinha(conexao.ADOConnection(), QStringLiteral("SAVEPOINT linha_importada")),
      m_fechaLinha(conexao.ADOConnection(), QStringLiteral("RELEASE linha_importada")),
      m_desfazLinha(conexao.ADOConnection(), QStringLiteral("ROLLBACK TO linha_importada"))
{
}

std::optional<Estabelecimento> GravacaoEstabImportado::Localiza(const QString &documento, const QString &cnes)
{
    if (documento.isEmpty() && cnes.isEmpty())
        return std::nullopt;
    // Without a document, only establishments whose document is NULL or empty are searched, by
    // CNES, and only the lowest id is returned. With a document, every row of that document is
    // scanned in id order.
    DirectQuery &consulta = documento.isEmpty() ? m_porCnesSemDocumento : m_porDocumento;
    consulta.exec({documento.isEmpty() ? cnes : documento});
    // One search for both: the first row with the line's CNES, else the first row of the document.
    std::optional<Estabelecimento> encontrado;
    // Example: the document has rows with CNES A (id 3) and B (id 7). For a line with CNES B, id 3
    // is kept first, then id 7 replaces it and ends the loop. For a line with CNES C, id 3 is the
    // result.
    while (consulta.next()) {
        const bool mesmoCnes = !cnes.isEmpty() && texto(consulta, 5) == cnes;
        if (encontrado && !mesmoCnes)
            continue;
        Estabelecimento e;
        e.id = texto(consulta, 0).toInt();
        e.documento = texto(consulta, 1);
        e.incluido = texto(consulta, 2);
        e.documentoOriginal = texto(consulta, 3);
        e.razaoSocialOriginal = texto(consulta, 4);
        encontrado = e;
        if (mesmoCnes)
            break;
    }
    // Resets the statement so it can be executed again for the next line.
    consulta.finish();
    return encontrado;
}

QVariant GravacaoEstabImportado::dataOuNula(const QDate &data)
{
    if (!data.isValid())
        return {};
    // Both lookup and insert go by the Julian day, so equal dates share one formatted text.
    auto texto = m_datas.constFind(data.toJulianDay());
    if (texto == m_datas.cend())
        texto = m_datas.insert(data.toJulianDay(), PtBr::toDbText(data));
    return *texto;
}

QVariantList GravacaoEstabImportado::valoresLinha(const Estabelecimento &e)
{
    return {textoOuNulo(e.documento), textoOuNulo(e.razaoSocial), e.relacao, e.idMunc,
            textoOuNulo(e.tipoContrato), textoOuNulo(e.cnes), dataOuNula(e.dataVinculo),
            dataOuNula(e.dataContrato), e.classificacao, textoOuNulo(e.operIntermediadora),
            textoOuNulo(e.dispServico), textoOuNulo(e.urgencia)};
}

void GravacaoEstabImportado::Grava(const Estabelecimento &valores, std::optional<int> idExistente)
{
    QVariantList parametros = valoresLinha(valores);
    // Opened before the try block: if opening the savepoint fails, there is nothing to roll back,
    // and the error simply propagates.
    executa(m_abreLinha);
    try {
        if (idExistente) {
            parametros << *idExistente;
            executa(m_altera, parametros);
        } else {
            // The hospital is asked only on the first insert of the run; updates never touch the
            // counter.
            if (!m_proximoId)
                m_proximoId = m_hospital.ProximoId();
            parametros << *m_proximoId << m_codigoOperadora;
            executa(m_inclui, parametros);
        }
        executa(m_fechaLinha);
        // The counter advances only after the release succeeds. Example: the first id read is 40,
        // so inserts take 40 and 41; if the insert with 42 fails, the next inserted line tries 42
        // again.
        if (!idExistente)
            ++*m_proximoId;
    } catch (const QelmError &) {
        try {
            // Rolling back to the savepoint undoes this line only, and the release then drops the
            // savepoint so the next line can open it under the same name.
            executa(m_desfazLinha);
            executa(m_fechaLinha);
        } catch (const QelmError &) {
            // SQLite ended the transaction by itself; the caller's rollback finds nothing left.
        }
        // Rethrown so the caller sees the failure, with the earlier lines still inside its open
        // transaction.
        throw;
    }
}

void GravacaoEstabImportado::executa(DirectQuery &comando, const QVariantList &valores)
{
    comando.exec(valores);
    // Called even for statements that return no rows, before finish resets the statement for
    // reuse.
    comando.next();
    comando.finish();
}

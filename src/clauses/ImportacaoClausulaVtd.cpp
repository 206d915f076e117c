/*
 * Reads every row of TB_CLAUSULA_OPERADORA in the connected VTD database, checks each one and
 * writes the ones that pass into the data file's clause table through TdmClausula, all inside one
 * transaction, then tells the user a summary. Conecta comes first; Importa reads, validates and
 * writes; the destructor closes the VTD connection on every path, even when Conecta failed. Rows
 * that fail are left out and their error lines are handed back in Resultado for the caller to list
 * under tituloErros.
 */
#include "ImportacaoClausulaVtd.h"

#include <algorithm>

#include <QList>
#include <QSqlRecord>

#include "TdmClausula.h"
#include "common/MyMessageDlg.h"
#include "data/BaseVtd.h"
#include "data/TDmConexao.h"
#include "data/TOperadora.h"
#include "data/modules/SqlRows.h"

const QString ImportacaoClausulaVtd::tituloErros =
    QStringLiteral("Erros na Importaão dos Dispositivos Contratuais do Sistema VTD");

namespace {

// Copied as the older system stored them; the key and the code are ours.
const QStringList kColunas{QStringLiteral("CD_OPER"),
                           QStringLiteral("CD_TIPO_CLAUSULA"),
                           QStringLiteral("DE_CLAUSULA_OPERADORA"),
                           QStringLiteral("CD_SEGMENTACAO"),
                           QStringLiteral("CD_ABRANGENCIA"),
                           QStringLiteral("CD_TIPO_CONTRATO"),
                           QStringLiteral("CD_PADRAO_ACOMODACAO"),
                           QStringLiteral("CD_COBERTURA_ADICIONAL"),
                           QStringLiteral("CD_FORMA_ACESSO"),
                           QStringLiteral("CD_TIPO_FINANC"),
                           QStringLiteral("CD_FATOR_MODERADOR"),
                           QStringLiteral("TX_CLAUSULA_OPERADORA"),
                           QStringLiteral("CD_FAIXA_ETARIA"),
                           QStringLiteral("CD_STATUS_ENVIO")};

// One kind and the column it cannot do without.
struct ColunaExigida {
    // Compared with the row's CD_TIPO_CLAUSULA read as an integer.
    int tipo;
    // Wrapped in QLatin1String when the record is read.
    const char *coluna;
    // Text the error line names the column by.
    QString rotulo;
};

// The column a kind cannot do without, and how the error line names it.
const QList<ColunaExigida> kExigidas{{6, "CD_TIPO_CONTRATO", QStringLiteral("Tipo de Contrato")},
                                     {7, "CD_SEGMENTACAO", QStringLiteral("Segmentaão Assistencial")},
                                     {8, "CD_ABRANGENCIA", QStringLiteral("Abrangência Geográfica")},
                                     {9, "CD_PADRAO_ACOMODACAO", QStringLiteral("Padrão de Acomodaão")},
                                     {21, "CD_TIPO_FINANC", QStringLiteral("Tipo de Financiamento")},
                                     {30, "CD_COBERTURA_ADICIONAL", QStringLiteral("Cobertura e Serviços Adicionais")}};

void informa(const QString &texto)
{
    MyMessageDlg(texto, Prompter::Kind::Information, Prompter::Ok);
}

// Blanks are not empty here: " " passes, and so does a numeric 0, which reads as "0".
bool vazio(const QVariant &valor)
{
    return valor.isNull() || valor.toString().isEmpty();
}

QString texto(const QSqlRecord &registro, const QString &coluna)
{
    return registro.value(coluna).toString();
}

// 0 gives the error text whatever comErros is; 1 gives the singular; 3 with errors gives "3
// Dispositivos Contratuais Importados com Sucesso." then, after a "\r", the note on errors.
QString resumo(int importados, bool comErros)
{
    if (importados == 0)
        return QStringLiteral("Ocorreram Erros durante a importaão dos Dispositivos Contratuais.");
    QString texto = QString::number(importados) +
                    (importados == 1 ? QStringLiteral(" Dispositivo Contratual Importado com Sucesso.")
                                     : QStringLiteral(" Dispositivos Contratuais Importados com Sucesso."));
    if (comErros)
        texto += QStringLiteral("\rMas ocorreram erros durante a importaão.");
    return texto;
}

} // namespace

ImportacaoClausulaVtd::ImportacaoClausulaVtd(TDmConexao &conexao, TdmClausula &clausula, const TOperadora &operadora)
    : m_conexao(conexao), m_clausula(clausula), m_operadora(operadora)
{
}

// Runs however the object ends, so the VTD file is released even when Importa was never called.
ImportacaoClausulaVtd::~ImportacaoClausulaVtd()
{
    m_conexao.DesconectaVtd();
}

bool ImportacaoClausulaVtd::Conecta(const QString &caminho)
{
    return BaseVtd::Conecta(m_conexao, caminho, QStringLiteral("TB_CLAUSULA_OPERADORA"));
}

ImportacaoClausulaVtd::Resultado ImportacaoClausulaVtd::Importa(const ProgressCallback &progresso)
{
    // The whole table is read into memory before anything is checked or written.
    const QList<QSqlRecord> linhas = BaseVtd::LeTodas(m_conexao, QStringLiteral("Select * from TB_CLAUSULA_OPERADORA"));

    Resultado resultado;
    const QString operadora = m_operadora.CodigoOperadora();
    // When no row is the operator's, realizada stays false and nothing is opened, written or
    // reported.
    if (std::none_of(linhas.cbegin(), linhas.cend(), [&](const QSqlRecord &linha) {
            return texto(linha, QStringLiteral("CD_OPER")).trimmed() == operadora;
        })) {
        // The code shows as its first five characters, a hyphen and the sixth: "123456" becomes
        // "12345-6".
        informa(QStringLiteral("Nesta base de dados do sistema VTD, não existem Dispositivos Contratuais da Operadora ") +
                operadora.left(5) + QLatin1Char('-') + operadora.mid(5, 1) + QLatin1Char('.') + QLatin1Char('\r') +
                QStringLiteral("Só é possível ") + QStringLiteral("importar os dados quando estes forem da mesma Operadora."));
        return resultado;
    }
    // True from here on, even if every row then fails its checks.
    resultado.realizada = true;

    // -1 matches no percentage, so the first row is always reported.
    int ultimoPercentual = -1;
    m_conexao.ExecutaEmTransacao([&] {
        for (qsizetype i = 0; i < linhas.size(); ++i) {
            const QSqlRecord &linha = linhas.at(i);
            // A failing row is skipped and the loop goes on; all of its error lines are kept.
            const QStringList falhas = Valida(linha);
            if (falhas.isEmpty()) {
                grava(linha);
                ++resultado.importados;
            } else {
                resultado.erros << falhas;
            }
            // The list cannot be empty here. Integer division truncates: with 200 rows the first
            // two rows give 0 and 1, and a repeat of the last value is not reported again.
            const int percentual = int((i + 1) * 100 / linhas.size());
            if (percentual != ultimoPercentual)
                reportProgress(progresso, ultimoPercentual = percentual);
        }
    });
    // Shown after the transaction's work, with the error list left to the caller.
    informa(resumo(resultado.importados, !resultado.erros.isEmpty()));
    return resultado;
}

// Every check runs even after one fails, so a row may yield several lines.
QStringList ImportacaoClausulaVtd::Valida(const QSqlRecord &registro)
{
    const QString codigo = texto(registro, QStringLiteral("CD_IDENTIFICACAO_TEXTO"));
    const QString descricao = texto(registro, QStringLiteral("DE_CLAUSULA_OPERADORA"));
    const QVariant tipo = registro.value(QStringLiteral("CD_TIPO_CLAUSULA"));
    QStringList falhas;

    // Another operator's clause would pass for one of ours already sent to the regulator.
    if (texto(registro, QStringLiteral("CD_OPER")).trimmed() != m_operadora.CodigoOperadora())
        falhas << descricao + QStringLiteral("- Código da Operadora não Cadastrado");
    // Unlike the other checks, blanks and letter case do not tell two codes apart here.
    if (!SqlRows::value(m_conexao.ADOConnection(),
                        QStringLiteral("SELECT 1 FROM TB_CLAUSULA_OPERADORA "
                                       "WHERE UPPER(TRIM(CD_IDENTIFICACAO_TEXTO)) = ? LIMIT 1"),
                        {codigo.trimmed().toUpper()})
             .isNull())
        falhas << QStringLiteral("Dispositivo Contratual com Identificaão ") + codigo + QStringLiteral(" já consta cadastrado.");
    // A kind that is null or empty text fails; the required-column checks below then do not run.
    if (vazio(tipo))
        falhas << descricao + QStringLiteral("- Campo Tipo de Dispositivo Contratual não informado.");
    if (descricao.trimmed().isEmpty())
        falhas << descricao + QStringLiteral("- Campo Descrião não informado.");
    if (texto(registro, QStringLiteral("TX_CLAUSULA_OPERADORA")).trimmed().isEmpty())
        falhas << descricao + QStringLiteral("- Campo Texto do Tipo de Dispositivo Contratual não informado.");
    // Kind 21, for example, needs CD_TIPO_FINANC; a kind missing from kExigidas, or text that
    // reads as 0, needs nothing more.
    if (!vazio(tipo)) {
        for (const ColunaExigida &exigida : kExigidas) {
            if (exigida.tipo == tipo.toInt() && vazio(registro.value(QLatin1String(exigida.coluna))))
                falhas << descricao + QStringLiteral("- Campo ") + exigida.rotulo + QStringLiteral(" não informado.");
        }
    }
    return falhas;
}

// NovaClausula gives the new key and the operator, then the copied columns overwrite CD_OPER with
// the file's own value.
void ImportacaoClausulaVtd::grava(const QSqlRecord &registro)
{
    QVariantMap valores = m_clausula.NovaClausula();
    for (const QString &coluna : kColunas)
        valores.insert(coluna, registro.value(coluna));
    const QString codigo = texto(registro, QStringLiteral("CD_IDENTIFICACAO_TEXTO")).trimmed();
    // A blank code is stored as NULL rather than empty text.
    valores.insert(QStringLiteral("CD_IDENTIFICACAO_TEXTO"), codigo.isEmpty() ? QVariant() : QVariant(codigo));
    m_clausula.Grava(valores);
}

/*
 * Holds the single operator's record. PreencheDaBase reads it from the file into a temporary and
 * assigns it whole, the beneficiary-count setter derives the product fee, and static and const
 * helpers format the CNPJ and the operator code and validate a registration number.
 */
#include "TOperadora.h"

#include <QSqlQuery>
#include <QVariant>

#include "common/CommonFunctions.h"
#include "common/Documento.h"
#include "platform/PtBr.h"
#include "platform/QelmError.h"
#include "platform/SqlConnection.h"

namespace {

// The fee falls into the higher band from this many beneficiaries on.
constexpr int BeneficiariosFaixaMaior = 20001;

// Case is folded with toUpper, which also raises the accented letter, so either name matches in
// any capitalisation.
bool classificacaoOdontologica(const QString &classificacao)
{
    const QString maiusculas = classificacao.toUpper();
    return maiusculas == QStringLiteral("ODONTOLOGIA DE GRUPO") ||
           maiusculas == QStringLiteral("COOPERATIVA ODONTOLÓGICA");
}

} // namespace

void TOperadora::SetQtdBeneficiarios(int quantidade)
{
    m_qtdBeneficiarios = quantidade;
    // Below 20001 beneficiaries the fee is 500 times Money::Scale, and from 20001 on it is 1000
    // times: 20000 gives the lower band, 20001 the higher.
    m_valorTaxaProduto =
        Money::fromTenThousandths((quantidade < BeneficiariosFaixaMaior ? 500 : 1000) * Money::Scale);
}

QString TOperadora::CnpjFormatado() const
{
    return FormataCnpj(m_cnpj);
}

QString TOperadora::CodigoFormatado() const
{
    if (m_codigoOperadora.trimmed().isEmpty())
        return {};
    // Joins the first five characters, a hyphen and the sixth: "123456" gives "12345-6".
    return m_codigoOperadora.left(5) + u'-' + m_codigoOperadora.mid(5, 1);
}

bool TOperadora::ValidaRegistroOperadora(const QString &registro)
{
    if (registro.size() > 6)
        return false;
    const QString digitos = CompletaZeros(registro, 6);
    if (!SoDigitos(digitos))
        return false;
    int soma = 0;
    // Weights 6 down to 2 apply to the first five digits, and the rest of the sum divided by 11
    // picks the check digit: rest 0 gives 1, rest 1 gives 0, otherwise the digit is 11 minus the
    // rest. For "123456" the sum is 6+10+12+12+10 = 50, the rest is 6 and the digit is 5, so
    // "123455" is valid and "123456" is not.
    for (int i = 0; i < 5; ++i)
        soma += digitos.at(i).digitValue() * (6 - i);
    const int resto = soma % 11;
    const int digito = resto == 0 ? 1 : resto == 1 ? 0 : 11 - resto;
    return digitos.at(5).digitValue() == digito;
}

void TOperadora::PreencheDaBase(const QSqlDatabase &db)
{
    QSqlQuery operadora =
        SqlConnection::exec(db, QStringLiteral("SELECT CD_OPER, ds_classificacao, QTD_BENEFICIARIOS, "
                                   "CD_REGIAO_ATUACAO, DT_GERACAO FROM OPERADORAS LIMIT 1"));
    if (!operadora.next())
        throw QelmError(QStringLiteral("A tabela de operadoras está vazia."));
    // Filled apart and assigned whole at the end, so a throw from either query leaves this record
    // untouched.
    TOperadora lida;
    lida.SetCodigoOperadora(operadora.value(0).toString());
    lida.SetOdontologica(classificacaoOdontologica(operadora.value(1).toString()));
    // Goes through the setter so the product fee follows the count.
    lida.SetQtdBeneficiarios(operadora.value(2).toInt());
    lida.SetRegiaoAtuacao(operadora.value(3).toInt());
    lida.SetDataGeracao(PtBr::fromDbText(operadora.value(4).toString()));

    QSqlQuery pessoa = SqlConnection::exec(db,
                               QStringLiteral("SELECT CD_CPF_CNPJ, NM_PSOA, NM_FANT FROM DadosPessoas "
                                              "WHERE CD_OPER = ? LIMIT 1"),
                               {lida.CodigoOperadora()});
    // Without a matching person row, the CNPJ and both names stay empty.
    if (pessoa.next()) {
        // An alphanumeric CNPJ shows in capitals, whatever the regulator's file held.
        lida.SetCnpj(Documento::Reduz(pessoa.value(0).toString()));
        lida.SetRazaoSocial(pessoa.value(1).toString());
        lida.SetNomeFantasia(pessoa.value(2).toString());
    }
    *this = lida;
}

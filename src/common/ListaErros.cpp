/*
 * Collects numbered error messages and the window's two titles, and words their count for the
 * status line.
 */
#include "ListaErros.h"

#include "platform/PtBr.h"

void ListaErros::DefineTitulo(const QString &texto)
{
    m_tituloPainel = u' ' + texto.trimmed();
    m_tituloRelatorio = texto;
}

void ListaErros::AdicionaErro(const QString &texto)
{
    // The number is the list size before appending plus one, so numbers run from 1 without gaps,
    // since nothing removes an entry.
    m_erros.append({int(m_erros.size()) + 1, texto.trimmed().left(TamanhoMensagem)});
}

bool ListaErros::TemErros() const
{
    return !m_erros.isEmpty();
}

const QString &ListaErros::tituloPainel() const
{
    return m_tituloPainel;
}

const QString &ListaErros::tituloRelatorio() const
{
    return m_tituloRelatorio;
}

const QList<ListaErros::Erro> &ListaErros::erros() const
{
    return m_erros;
}

QString ListaErros::textoStatus() const
{
    switch (m_erros.size()) {
    case 0:
        return QStringLiteral("Nenhum erro encontrado");
    case 1:
        return QStringLiteral("1 erro");
    default:
        // Two or more use formatNumber with no decimals, so 1234 errors read with a thousands
        // separator.
        return PtBr::formatNumber(double(m_erros.size()), 0) + QStringLiteral(" erros");
    }
}

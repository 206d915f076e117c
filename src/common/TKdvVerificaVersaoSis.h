#pragma once

#include <functional>

#include <QString>

// Asks the regulator's version list whether this copy of the program is still current.
// Logic only: the warning window and the busy cursor are hooks the windows install.
class TKdvVerificaVersaoSis {
public:
    // Acronym, listed version, download link, whether older versions may still be used.
    using WarningHook = std::function<void(const QString &, const QString &, const QString &, bool)>;
    using BusyHook = std::function<void(bool busy)>;

    static constexpr int DefaultFetchTimeoutMs = 5000;

    // ArquivoXmlWeb starts as the configured address of the regulator's list.
    TKdvVerificaVersaoSis();

    const QString &ArquivoXmlWeb() const { return m_arquivoXmlWeb; }
    void setArquivoXmlWeb(const QString &url) { m_arquivoXmlWeb = url; }
    const QString &SistemaSigla() const { return m_sistemaSigla; }
    void setSistemaSigla(const QString &sigla) { m_sistemaSigla = sigla; }
    const QString &SistemaVersao() const { return m_sistemaVersao; }
    void setSistemaVersao(const QString &versao) { m_sistemaVersao = versao; }

    // Where "versis.xml" is written; empty means the current directory.
    void setDirectory(const QString &directory) { m_directory = directory; }
    // A start-up check must never hang on a silent server.
    void setFetchTimeoutMs(int ms) { m_fetchTimeoutMs = ms; }
    void setWarningHook(WarningHook hook) { m_warningHook = std::move(hook); }
    void setBusyHook(BusyHook hook) { m_busyHook = std::move(hook); }

    // False only when the list cannot be fetched or read; no message is shown for that.
    bool Execute();

    bool Atualizado() const { return m_atualizado; }
    bool PermiteVersaoAntiga() const { return m_permiteVersaoAntiga; }
    const QString &listedVersion() const { return m_listedVersion; }
    const QString &downloadLink() const { return m_downloadLink; }
    // Set when the program is outdated and older versions may not run: the caller ends the
    // application, so that nothing quits from inside a check.
    bool DeveEncerrar() const { return m_deveEncerrar; }

private:
    void check();
    QByteArray fetch() const;
    QString localFile() const;

    QString m_arquivoXmlWeb;
    QString m_sistemaSigla;
    QString m_sistemaVersao;
    QString m_directory;
    int m_fetchTimeoutMs = DefaultFetchTimeoutMs;
    WarningHook m_warningHook;
    BusyHook m_busyHook;

    bool m_atualizado = true;
    bool m_permiteVersaoAntiga = true;
    bool m_deveEncerrar = false;
    QString m_listedVersion;
    QString m_downloadLink;
};

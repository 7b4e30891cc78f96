/*
 * Runs the poppler tools as child processes and turns their printed text into values that a test
 * can compare. InfosPdf and MotsPdf work on a file by name, and InfosPdfMemoire first writes its
 * bytes to a temporary file. Each call starts its own process and waits up to 30 seconds for it.
 */
#pragma once
// For the tests of PDF output: the document's information as pdfinfo gives it, and its words with their
// boxes as pdftotext -bbox gives them (poppler-utils).

#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryFile>

#include <vector>

// The box holds the numbers as pdftotext prints them, unconverted; Page counts from 1.
struct TMotPdf {
  QString Texte;
  double XMin, YMin, XMax, YMax;
  int Page;
};

// "Pages", "Page size", "Encrypted", "Producer", "Author"... ; "Erreur" with pdfinfo's error output when it
// fails.
inline QMap<QString, QString> InfosPdf(const QString& AFichier, const QString& AMotDePasse = QString()) {
  QStringList Arguments;
  if (!AMotDePasse.isEmpty()) Arguments << QStringLiteral("-upw") << AMotDePasse;
  QProcess Processus;
  Processus.start(QStringLiteral("pdfinfo"), Arguments << AFichier);
  Processus.waitForFinished(30000);
  QMap<QString, QString> Resultat;
  if (Processus.exitCode() != 0) {
    Resultat.insert(QStringLiteral("Erreur"), QString::fromUtf8(Processus.readAllStandardError()));
    return Resultat;
  }
  for (const QString& Ligne : QString::fromUtf8(Processus.readAllStandardOutput()).split(u'\n')) {
    // Only the first colon separates, so a value such as a time keeps its own. "Pages:   3" gives
    // Deux = 5, key "Pages" and value "3"; a line with no colon, or starting with one, is dropped.
    const qsizetype Deux = Ligne.indexOf(u':');
    if (Deux > 0) Resultat.insert(Ligne.left(Deux), Ligne.mid(Deux + 1).trimmed());
  }
  return Resultat;
}

// The same for a PDF held in memory.
inline QMap<QString, QString> InfosPdfMemoire(const QByteArray& APdf, const QString& AMotDePasse = QString()) {
  QTemporaryFile Fichier;
  Fichier.open();
  Fichier.write(APdf);
  // pdfinfo opens the file by name, so the bytes must have left this process's buffer first. The
  // file is removed when Fichier goes out of scope, after pdfinfo has been waited for.
  Fichier.flush();
  return InfosPdf(Fichier.fileName(), AMotDePasse);
}

inline std::vector<TMotPdf> MotsPdf(const QString& AFichier, const QString& AMotDePasse = QString()) {
  QStringList Arguments{QStringLiteral("-bbox")};
  if (!AMotDePasse.isEmpty()) Arguments << QStringLiteral("-upw") << AMotDePasse;
  QProcess Processus;
  Processus.start(QStringLiteral("pdftotext"), Arguments << AFichier << QStringLiteral("-"));
  Processus.waitForFinished(30000);
  const QString Html = QString::fromUtf8(Processus.readAllStandardOutput());
  // One pattern finds both tags in document order; a page tag leaves the five groups empty.
  static const QRegularExpression Page(QStringLiteral("<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                                      "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  std::vector<TMotPdf> Resultat;
  int Numero = 0;
  for (auto Correspondance = Page.globalMatch(Html); Correspondance.hasNext();) {
    const QRegularExpressionMatch M = Correspondance.next();
    if (M.captured(0).startsWith(QStringLiteral("<page"))) {
      ++Numero;
      continue;
    }
    Resultat.push_back({M.captured(5), M.captured(1).toDouble(), M.captured(2).toDouble(), M.captured(3).toDouble(),
                        M.captured(4).toDouble(), Numero});
  }
  return Resultat;
}

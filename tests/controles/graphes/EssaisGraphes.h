#pragma once
// For the graph tests: the expected dumps of tests/controles/graphes/dispositions (refreshed by
// scripts/rafraichir-dispositions-html), and the words of a picture played back on a PDF page.

#include "vcl/graphiques/Metafile.h"

#include "support/VidageAttendu.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

// AObtenu against the file ANom of the dumps; rewrites it instead while NORVIK_RAFRAICHIR_DISPOSITIONS is set.
inline void ComparerDisposition(const QString& ANom, const QString& AObtenu) {
  ComparerAuFichierAttendu(QString::fromUtf8(DOSSIER_DISPOSITIONS_GRAPHES) + u'/' + ANom, AObtenu);
}

// The metafile played into ARect of an A4 page at 600 DPI written to AChemin; what pdftotext -bbox reads
// there (each word with its box in points).
inline QString MotsPdf(const TMetafile& AMetafichier, const TRect& ARect, const QString& AChemin) {
  {
    QPdfWriter Ecrivain(AChemin);
    Ecrivain.setResolution(600);
    Ecrivain.setPageSize(QPageSize(QPageSize::A4));
    Ecrivain.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter Peintre(&Ecrivain);
    AMetafichier.Rejouer(Peintre, ARect);
  }
  QProcess Extraction;
  Extraction.start(u"pdftotext"_s, {u"-bbox"_s, AChemin, u"-"_s});
  EXPECT_TRUE(Extraction.waitForFinished(10000));
  return QString::fromUtf8(Extraction.readAllStandardOutput());
}

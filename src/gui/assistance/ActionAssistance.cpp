/*
 * Stores what an assistance button shows and opens the web address of a topic. The address is kept
 * as received and checked only on the click, in OuvrirAdresseAssistance.
 */
#include "gui/assistance/ActionAssistance.h"

#include "noyau/systeme/ProcessusExterne.h"

#include <QUrl>

TActionAssistance::TActionAssistance(const String& ACaption, TypeCodeChar AImg, TypeLookBouton ALookBouton)
    : FCaption(ACaption), FImgAssistance(AImg), FLookBouton(ALookBouton) {}

TActionAssistance::TActionAssistance(const String& ACaption, const String& ACaptionBis, TypeCodeChar AImg)
    : FCaption(ACaption),
      FCaptionBis(ACaptionBis),
      FImgAssistance(AImg),
      FLookBouton(TypeLookBouton::lbStdRoundRectAvecLabelDessous) {}

TActionQuestion::TActionQuestion(const String& ACaption, TypeCodeChar AImg, TypeLookBouton ALookBouton,
                                 const String& AUrl)
    : TActionAssistance(ACaption, AImg, ALookBouton), FUrl(AUrl) {}

void TActionQuestion::Execute() { OuvrirAdresseAssistance(FUrl); }

void OuvrirAdresseAssistance(const String& AUrl) {
  // The addresses come from the maker's web services: only a secure web page is opened.
  const QUrl Url(AUrl.trimmed(), QUrl::StrictMode);
  if (!Url.isValid() || Url.scheme() != u"https" || Url.host().isEmpty()) return;
  // The parsed and encoded form is passed on, not the received text.
  OuvrirAvecShell(Url.toString(QUrl::FullyEncoded), u"open"_s, {}, {});
}

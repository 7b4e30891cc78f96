/*
 * Turns texts into trace lines and appends them to a stream chosen once, at construction. The
 * opening paragraph, attribute and format variants all end in the one-argument TracerChaine, which
 * numbers, dates, masks, indents and writes the line, then passes it to the event. The stream's
 * position is the only record of whether the byte-order mark is still due.
 */
#include "noyau/traces/Trace.h"

#include "noyau/dates/HorlogeApplication.h"
#include "noyau/traces/MasquageSecrets.h"

#include <QFileInfo>

#include <algorithm>

namespace {

std::unique_ptr<TStream> OuvrirFlux(const String& ANomFichier) {
  if (!ANomFichier.isEmpty()) {
    try {
      const bool Existe = QFileInfo::exists(ANomFichier);
      // The create mode is kept for an absent file; an existing one is opened as it is and the
      // seek below puts new lines after its content.
      auto Flux = std::make_unique<TFileStream>(
          ANomFichier, Existe ? Word(fmOpenReadWrite | fmShareDenyWrite) : Word(fmCreate | fmShareDenyWrite));
      Flux->Seek(0, TSeekOrigin::soEnd);
      return Flux;
    } catch (const Exception&) {
      // The trace goes on in memory.
    }
  }
  return std::make_unique<TMemoryStream>();
}

String DateDeLigne() {
  Word Annee, Mois, Jour, Heure, Minute, Seconde, Milli;
  DecodeDateTime(THorlogeApplication::Now(), Annee, Mois, Jour, Heure, Minute, Seconde, Milli);
  return Format(u"%.2d/%.2d/%.2d %.2d:%.2d:%.2d | "_s,
                {int(Jour), int(Mois), int(Annee % 100), int(Heure), int(Minute), int(Seconde)});
}

}  // namespace

TCustomTraceur::TCustomTraceur(const String& ANomFichier) : FStream(OuvrirFlux(ANomFichier)) {}

String TCustomTraceur::TracerDebutParagraphe(const String&, const String& ANomParagraphe) {
  return TracerChaine(ANomParagraphe);
}

String TCustomTraceur::TracerChaine(const String& AChaine) {
  if (!FActif || AChaine.isEmpty()) return {};
  // Counts even while numbers are hidden, so numbering switched on later shows the line's true
  // rank.
  ++FLigneCourante;
  String Ligne;
  if (FAvecNumerosDeLigne) Ligne += Format(u"[ %5d ] "_s, {FLigneCourante});
  if (FAvecDateEtHeure) Ligne += DateDeLigne();
  const String Texte = MasquerSecrets(AChaine);
  if (FIndentation > 0) {
    const String Blancs(FIndentation * FTailleIndent, u' ');
    // With level 2 and size 2, four blanks go before the text and after each inner CR LF.
    Ligne += Blancs + String(Texte).replace(u"\r\n"_s, u"\r\n"_s + Blancs);
  } else {
    Ligne += Texte;
  }
  Ligne += u"\r\n"_s;
  QByteArray Octets = Ligne.toUtf8();
  // Added to the bytes only, so the event and the caller get the line without the mark.
  if (FStream->GetPosition() == 0) Octets.prepend("\xEF\xBB\xBF");
  FStream->Write(Octets.constData(), Octets.size());
  if (FOnTraceChangeEvent) FOnTraceChangeEvent(this, Ligne);
  return Ligne;
}

// The text is formatted before the activity test, so the arguments must suit the format even when
// the trace is off.
String TCustomTraceur::TracerChaine(const String& AChaine, std::initializer_list<TVarRec> AArgs) {
  return TracerChaine(Format(AChaine, AArgs));
}

String TCustomTraceur::TracerFinParagraphe(const String&) { return {}; }

String TCustomTraceur::TracerAttribut(const String& ANomAttribut, const String& AValeur) {
  return TracerChaine(ANomAttribut + u" = "_s + AValeur);
}

void TCustomTraceur::SetIndentation(Integer AIndentation) { FIndentation = std::max(AIndentation, 0); }

void TCustomTraceur::SetTailleIndent(Integer ATailleIndent) { FTailleIndent = std::clamp(ATailleIndent, 1, 8); }

#pragma once
// Checks that a statement raises a given exception class, and reports what it raised instead:
//   EXPECT_LEVE(Instruction, EClasse, Message)         EClasse or a class derived from it;
//   EXPECT_LEVE_EXACTE(Instruction, EClasse, Message)  EClasse itself, by its Delphi class name;
//   EXPECT_LEVE_ET(Instruction, EClasse, Verification) EClasse or derived, handed to Verification (a lambda
//                                                      taking const EClasse&) for checks of its other fields.
// Message is a QString that the message must equal, or CommencePar / Contient / FinitPar, joined by &&.
// Each takes further failure text with <<.

#include "plateforme/Exceptions.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <algorithm>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

// What the message of the exception must be: a plain text is the whole message; conditions join with &&.
class TMessageAttendu {
public:
  TMessageAttendu(const QString& ATexte)
      : TMessageAttendu(Cite(ATexte), [ATexte](const QString& AMessage) { return AMessage == ATexte; }) {}
  TMessageAttendu(const std::string& ADescription, std::function<bool(const QString&)> AVraie)
      : FConditions{{ADescription, std::move(AVraie)}} {}

  bool Accepte(const QString& AMessage) const {
    return std::all_of(FConditions.cbegin(), FConditions.cend(),
                       [&](const TCondition& ACondition) { return ACondition.Vraie(AMessage); });
  }

  std::string Description() const {
    std::string Texte;
    for (const TCondition& Condition : FConditions)
      Texte += (Texte.empty() ? "" : " et ") + Condition.Description;
    return Texte;
  }

  friend TMessageAttendu operator&&(TMessageAttendu AGauche, const TMessageAttendu& ADroite) {
    AGauche.FConditions += ADroite.FConditions;
    return AGauche;
  }

  static std::string Cite(const QString& ATexte) { return "« " + ATexte.toStdString() + " »"; }

private:
  struct TCondition {
    std::string Description;
    std::function<bool(const QString&)> Vraie;
  };
  QList<TCondition> FConditions;
};

inline TMessageAttendu CommencePar(const QString& ATexte) {
  return {"commençant par " + TMessageAttendu::Cite(ATexte),
          [ATexte](const QString& AMessage) { return AMessage.startsWith(ATexte); }};
}
inline TMessageAttendu Contient(const QString& ATexte) {
  return {"contenant " + TMessageAttendu::Cite(ATexte),
          [ATexte](const QString& AMessage) { return AMessage.contains(ATexte); }};
}
inline TMessageAttendu FinitPar(const QString& ATexte) {
  return {"finissant par " + TMessageAttendu::Cite(ATexte),
          [ATexte](const QString& AMessage) { return AMessage.endsWith(ATexte); }};
}

// The predicate-formatter behind the macros: runs the statement and judges what it raised.
template <class E>
class TVerificationLevee {
  static_assert(std::is_base_of_v<Exception, E>);

public:
  TVerificationLevee(const char* AInstruction, const char* AClasse, bool AExacte, const TMessageAttendu& AMessage)
      : FInstruction(AInstruction),
        FClasse(AClasse),
        FExacte(AExacte),
        FAttendu(std::string(AClasse) + ' ' + AMessage.Description()),
        FAccepte([AMessage](const E& AException) { return AMessage.Accepte(AException.Message()); }) {}
  TVerificationLevee(const char* AInstruction, const char* AClasse, std::function<void(const E&)> AVerification)
      : FInstruction(AInstruction),
        FClasse(AClasse),
        FExacte(false),
        FAttendu(AClasse),
        FAccepte([LVerification = std::move(AVerification)](const E& AException) {
          LVerification(AException);
          return true;
        }) {}

  testing::AssertionResult operator()(const char*, const std::function<void()>& AAction) const {
    try {
      AAction();
    } catch (const Exception& LException) {
      const E* const Attendue = dynamic_cast<const E*>(&LException);
      const bool BonneClasse = Attendue != nullptr && (!FExacte || LException.NomClasse() == QLatin1String(FClasse));
      if (!BonneClasse || !FAccepte(*Attendue))
        return Echec(LException.NomClasse().toStdString() + ' ' + TMessageAttendu::Cite(LException.Message()));
      return testing::AssertionSuccess();
    } catch (const std::exception& LException) {
      return Echec(std::string("std::exception « ") + LException.what() + " »");
    } catch (...) {
      return Echec("une exception d'un type inconnu");
    }
    return Echec("rien");
  }

private:
  testing::AssertionResult Echec(const std::string& ALevee) const {
    return testing::AssertionFailure() << FInstruction << "\n  levée    : " << ALevee
                                       << "\n  attendue : " << (FExacte ? "exactement " : "") << FAttendu;
  }

  const char* FInstruction;
  const char* FClasse;
  bool FExacte;
  std::string FAttendu;
  std::function<bool(const E&)> FAccepte;
};

#define EXPECT_LEVE(AInstruction, EClasse, AMessage) \
  EXPECT_PRED_FORMAT1(TVerificationLevee<EClasse>(#AInstruction, #EClasse, false, AMessage), [&] { AInstruction; })
#define EXPECT_LEVE_EXACTE(AInstruction, EClasse, AMessage) \
  EXPECT_PRED_FORMAT1(TVerificationLevee<EClasse>(#AInstruction, #EClasse, true, AMessage), [&] { AInstruction; })
#define EXPECT_LEVE_ET(AInstruction, EClasse, AVerification) \
  EXPECT_PRED_FORMAT1(TVerificationLevee<EClasse>(#AInstruction, #EClasse, AVerification), [&] { AInstruction; })

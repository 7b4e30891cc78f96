#pragma once
// A process-wide store of long texts (dumps of collections ...) meant to be read from a debugger: the code
// keeps the number it got back, the developer evaluates GetEvaluation with it. Any thread may call it.
// The store lives from the first use to the finalisation at the end of the process.

#include "plateforme/ChaineRessource.h"
#include "plateforme/Types.h"

inline constexpr TChaineRessource RS_TamponEvaluationsDetruit{u"Le tampon d'évaluations a déjà été détruit.",
                                                              u"RS_TamponEvaluationsDetruit"};

class TTamponEvaluationsDebogueur final {
public:
  TTamponEvaluationsDebogueur() = delete;

  // The number of the stored text, from 1; an empty text stores nothing and answers 0.
  static Integer AjouterEvaluation(const String& AEvaluation);
  // "" for 0; EListError for a number never given.
  static String GetEvaluation(Integer AIndice);
  // The length of the text once each single quote is doubled, as a debugger shows it.
  static Integer TailleEvaluation(Integer AIndice);
  // Frees the store; every later call raises RS_TamponEvaluationsDetruit.
  static void Finaliser();
};

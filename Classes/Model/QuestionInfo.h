/*
 * Turns one five-column list into a record class: the same list is expanded for the accessors, for
 * the members and, from the constructor, for the registration. A column added to the list
 * therefore appears in the three places at once. The id is an integer, the question and its
 * answers are text.
 */
#pragma once

#include "Model/ModelColumns.h"

// One questionnaire question with three answers (static table "QuestionInfo").
#define QUESTION_INFO_COLUMNS(COLUMN, NESTED)                                                                          \
    COLUMN(int, id, Id)                                                                                                \
    COLUMN(std::string, title, Title)                                                                                  \
    COLUMN(std::string, answer1, Answer1)                                                                              \
    COLUMN(std::string, answer2, Answer2)                                                                              \
    COLUMN(std::string, answer3, Answer3)

class QuestionInfo : public ModelBase {
    MODEL_CLASS_DECLARE(QuestionInfo)

    QuestionInfo();

    void setPropertys() override;

    QUESTION_INFO_COLUMNS(MODEL_ACCESSORS, MODEL_NESTED_ACCESSORS)

private:
    QUESTION_INFO_COLUMNS(MODEL_MEMBER, MODEL_NESTED_MEMBER)
};

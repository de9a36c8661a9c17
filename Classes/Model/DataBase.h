#pragma once

#include "Model/ModelBase.h"

// The one row (id 1) of the player database's "DataBase" table: its schema version.
class DataBase : public ModelBase {
    MODEL_CLASS_DECLARE(DataBase)

    DataBase();

    virtual int getId() const { return id; }
    virtual void setId(int value) { id = value; }
    virtual int getVersion() const { return version; }
    virtual void setVersion(int value) { version = value; }

    void setPropertys() override;

private:
    int id = -1;
    int version = 0;
};

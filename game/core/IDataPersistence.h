#pragma once

class GameData;

// A component that takes part in saving: it copies its state out of the record on load and back in on save.
class IDataPersistence {
public:
    virtual ~IDataPersistence() = default;
    virtual void LoadData(const GameData& data) = 0;
    virtual void SaveData(GameData& data) = 0;
};

#pragma once
// The File menu's list of the missions last opened or saved, kept between runs in the
// program's settings. Each entry is a command "&1 name" with the full path as its tip.

#include <QObject>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QMenu;
class QSettings;

namespace velnok {

class RecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int kMaxFiles = 4;

    // The entries go into `menu` above `before`, with a separator under them.
    RecentFiles(QMenu* menu, QAction* before);
    ~RecentFiles() override;

    // How long after a change the settings file is written (a second unless set).
    void SetWriteDelay(int ms);

    // Puts `path` at the top, once; the oldest beyond the four falls off.
    void Add(const QString& path);
    void Remove(const QString& path);
    // Newest first, as the settings hold them now.
    QStringList Paths() const;

signals:
    void Chosen(const QString& path);

private:
    void Store(const QStringList& paths);
    void Rebuild(const QStringList& paths);

    QMenu* menu_;
    QAction* before_;
    // One command for each place in the list, and their separator; in the menu only while a
    // file holds the place.
    std::vector<QAction*> entries_;
    QAction* separator_;
    class LaterWrite;
    std::unique_ptr<QSettings> settings_;
    LaterWrite* later_;    // a child of the settings
    qsizetype listed_ = 0; // entries in the menu now
};

} // namespace velnok

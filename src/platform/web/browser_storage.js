// The stored files' folder lives in IndexedDB between visits. Before main() runs, the folder is
// mounted and filled from there; save() writes it back, one save at a time, and a save asked
// for while one is in flight runs again when it ends, so the last commit always lands.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  const storage = {
    directory: '/data',
    loaded: false,   // the folder came from IndexedDB (else it lives in memory for this visit)
    saving: false,
    again: false,
    lastStamp: 0,
    saves: 0,        // saves that reached IndexedDB
    failures: 0,
    // IndexedDB keeps a file only when its time differs from the stored one: every save gives
    // each file a later time than the last, so that two commits in one millisecond both land.
    stampFiles: function () {
      const stamp = Math.max(Date.now(), storage.lastStamp + 1);
      storage.lastStamp = stamp;
      for (const name of FS.readdir(storage.directory)) {
        const path = storage.directory + '/' + name;
        if (FS.isFile(FS.stat(path).mode)) FS.utime(path, stamp, stamp);
      }
    },
    save: function () {
      if (!storage.loaded) return;
      if (storage.saving) { storage.again = true; return; }
      storage.saving = true;
      storage.stampFiles();
      FS.syncfs(false, function (error) {
        storage.saving = false;
        if (error) {
          storage.failures++;
          err('storage: cannot save to IndexedDB (' + error + '); progress since is kept until the page closes');
        } else {
          storage.saves++;
        }
        if (storage.again) { storage.again = false; storage.save(); }
      });
    },
    idle: function () { return !storage.saving && !storage.again; },
  };
  Module['browserStorage'] = storage;
  // Without IndexedDB the folder is made read-only: the settings store then keeps the values in
  // memory and the game tells the player that progress will not be saved, rather than write a
  // file that silently goes with the page.
  const unusable = function (why, error) {
    err('storage: ' + why + ' (' + error + '); progress lasts until the page closes');
    FS.chmod(storage.directory, 0o555);
  };
  FS.mkdir(storage.directory);
  // IDBFS stops the whole program where there is no IndexedDB at all.
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    unusable('no IndexedDB', 'the browser offers none');
    return;
  }
  addRunDependency('browser-storage');
  // readOnly: another tab keeps the progress; this one plays from it and saves nothing.
  const load = function (readOnly) {
    try {
      FS.mount(IDBFS, {}, storage.directory);
    } catch (error) {
      unusable('no IndexedDB', error);
      removeRunDependency('browser-storage');
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        unusable('cannot read IndexedDB', error);
      } else if (readOnly) {
        err('storage: the game is open in another tab, which keeps the progress; this one saves nothing');
        for (const name of FS.readdir(storage.directory)) {
          const path = storage.directory + '/' + name;
          if (FS.isFile(FS.stat(path).mode)) FS.chmod(path, 0o444);
        }
        FS.chmod(storage.directory, 0o555);
      } else {
        storage.loaded = true;
      }
      removeRunDependency('browser-storage');
    });
  };
  // One tab at a time owns the stored folder: a second would save its copy over the progress
  // the first makes. A page being reloaded lets go of it a moment after the new one asks.
  if (!navigator.locks) {
    load(false);
    return;
  }
  const waiting = new AbortController();
  const giveUp = setTimeout(function () { waiting.abort(); }, 3000);
  navigator.locks.request('ballroute-storage', { signal: waiting.signal }, function () {
    clearTimeout(giveUp);
    load(false);
    return new Promise(function () {});  // held until the page goes
  }).catch(function () { load(true); });
  // A page being closed or hidden may not run another frame.
  addEventListener('pagehide', function () { storage.save(); });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') storage.save();
  });
});

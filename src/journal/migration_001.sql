-- The first journal: a row a sweep with its figures; the bytes or points apart, so that a list
-- never reads them.
CREATE TABLE sweeps (
    -- AUTOINCREMENT: an id removed is never given to another sweep (undo puts it back).
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    time_ms INTEGER NOT NULL,
    utc_offset_s INTEGER NOT NULL,
    band TEXT NOT NULL,
    antenna TEXT NOT NULL DEFAULT '',
    note TEXT NOT NULL DEFAULT '',
    source TEXT NOT NULL,
    cut INTEGER NOT NULL,
    file_name TEXT NOT NULL DEFAULT '',
    points INTEGER NOT NULL,
    start_khz REAL NOT NULL,
    stop_khz REAL NOT NULL,
    min_swr REAL,
    min_swr_khz REAL,
    swr2_width_khz REAL NOT NULL,
    resonances_khz TEXT NOT NULL,
    ranges TEXT NOT NULL,
    feedline TEXT NOT NULL DEFAULT ''
);
CREATE INDEX sweeps_by_time ON sweeps (time_ms);
CREATE INDEX sweeps_by_band ON sweeps (band, time_ms);
CREATE INDEX sweeps_by_antenna ON sweeps (antenna, band, time_ms);
CREATE TABLE sweep_data (
    id INTEGER PRIMARY KEY REFERENCES sweeps (id) ON DELETE CASCADE,
    kind INTEGER NOT NULL,
    data BLOB NOT NULL
);

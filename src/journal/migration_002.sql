-- A band's list read from one index, the table's rows left alone: the index holds every column
-- a line of the list shows, in the list's order. It takes the place of the band's time index.
CREATE INDEX sweeps_listing ON sweeps (band, time_ms, id, utc_offset_s, antenna, note, cut, points,
                                       min_swr, resonances_khz, swr2_width_khz);
DROP INDEX sweeps_by_band;

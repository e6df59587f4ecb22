-- Captions, grid headers and button tips of the document-title screens, in English; each
-- screen's texts are listed from label 1 on.
INSERT INTO ox_syslabel (module, formname, langcode, labelno, labeltext)
SELECT 'TRN', v.form, 'Eng', u.n, u.text
  FROM (VALUES
    ('FRMDOCTITLE1', ARRAY['Doc Title', 'Organisation', 'TitleID', 'Description', 'Status', 'Add',
                           'Update', 'Delete', 'Print', 'Exit']),
    ('FRMSUBDOCTITLE1', ARRAY['Sub Doc Title', 'Organisation', 'TitleID', 'Description', 'Status', 'Add',
                              'Update', 'Delete', 'Print', 'Exit']),
    ('FRMDOCTITLE2', ARRAY['Doc Title', 'Organisation', 'TitleID', 'Description', 'Type', 'Status',
                           'Active', 'Inactive', 'Add', 'Update', 'Delete', 'Print', 'Cancel', 'Exit',
                           'Search']),
    ('FRMSUBDOCTITLE2', ARRAY['Sub Doc Title', 'Organisation', 'TitleID', 'Description', 'Status',
                              'Active', 'Inactive', 'Add', 'Update', 'Delete', 'Print', 'Cancel', 'Exit',
                              'Search']),
    ('FRMGRPDOCTITLEMAINSUB', ARRAY['Doc Title Grouping', 'Organisation', 'Doc TitleID', 'Description',
                                    'Available Sub Title', 'Selected Sub Title', 'Update', 'Cancel',
                                    'Exit', 'Add all', 'Add', 'Remove', 'Remove all', 'Search'])
  ) v(form, texts)
  CROSS JOIN LATERAL unnest(v.texts) WITH ORDINALITY u(text, n)
ON CONFLICT (module, formname, langcode, labelno) DO UPDATE SET labeltext = EXCLUDED.labeltext;

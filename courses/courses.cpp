// Course catalogue.
